// "Atribuições (distribuição de serviço)": one row per lesson, where the teacher is chosen and the
// plan's periods adjusted for one class; extra subjects and the class's single teacher.
import { memo, useEffect, useMemo, useState } from 'react';
import { Box, Button, Group, Paper, Select, Text } from '@mantine/core';
import { IconPlus, IconRefresh } from '@tabler/icons-react';
import {
  docQuery,
  fieldLabel,
  useDocQuery,
  type AssignmentFilter,
  type AssignmentRowView,
  type Choice,
} from '../bridge';
import {
  ChoiceCell,
  CodeBadge,
  NumberCell,
  ListFileButtons,
  PageHeader,
  RecordRows,
  RecordTable,
  edit,
  notify,
  RowDelete,
} from '../controls';

const ROW_HEIGHT = 47;
const MISSING_TEACHER = '#fff5f5';

// The teachers with their loads: their labels change with every assignment, so the rows ask
// for them only while their choice is open.
const teacherChoices = () => docQuery('teacherChoices');

function updateFromPlan() {
  const done = edit('updateFromPlan', {});
  if (done?.answer)
    notify({ title: 'Atribuições actualizadas', message: done.answer, color: 'green' });
}

const AssignmentRow = memo(function AssignmentRow({ row }: { row: AssignmentRowView }) {
  const background = row.missingTeacher ? MISSING_TEACHER : undefined;
  return (
    <tr style={{ height: ROW_HEIGHT, background }}>
      <td className="calvara-row-text" style={{ background }}>
        {row.className}
      </td>
      <td>
        <span style={{ display: 'flex', gap: 6, alignItems: 'center' }}>
          <CodeBadge code={row.code} color={row.color} />
          <span className="calvara-row-text">{row.name}</span>
        </span>
      </td>
      <td style={{ textAlign: 'center' }}>{row.plan}</td>
      <td>
        <NumberCell
          w={60}
          size="xs"
          field="lesson.hoursOverride"
          value={row.hoursOverride}
          onCommit={(value) => edit('setLesson', { id: row.id, field: 'hoursOverride', value })}
        />
      </td>
      <td className="calvara-row-text" style={{ textAlign: 'center', fontWeight: 700 }}>
        {row.hours}
      </td>
      <td>
        <span style={{ display: 'flex', gap: 4, alignItems: 'center' }}>
          <ChoiceCell
            w={280}
            size="xs"
            field="lesson.teacherId"
            aria-label={`${fieldLabel('lesson.teacherId')} de ${row.code} em ${row.className}`}
            searchable
            clearable
            data={teacherChoices}
            shown={row.teacherLabel}
            value={row.teacherId}
            onChange={(value) => edit('setLesson', { id: row.id, field: 'teacherId', value })}
          />
          {row.warning && (
            <span
              className="calvara-row-warning"
              role="img"
              aria-label={row.warning}
              title={row.warning}
            />
          )}
        </span>
      </td>
      <td>
        {row.canDelete && (
          <RowDelete
            label={`Apagar ${row.code} de ${row.className}`}
            onClick={() => edit('deleteLesson', { id: row.id })}
          />
        )}
      </td>
    </tr>
  );
});

function AssignmentRows({ filters }: { filters: AssignmentFilter }) {
  const view = useDocQuery('assignments', { ...filters }, null);
  return (
    <RecordRows rows={view?.rows ?? []} rowHeight={ROW_HEIGHT}>
      {(row) => <AssignmentRow key={row.id} row={row} />}
    </RecordRows>
  );
}

const headings = () => [
  'Turma',
  'Disciplina',
  'Plano',
  fieldLabel('lesson.hoursOverride'),
  'Tempos',
  fieldLabel('lesson.teacherId'),
  '',
];

function SingleTeacherBox({ classId }: { classId: string }) {
  const teachers = useDocQuery('teacherChoices', {}, []);
  const [teacher, setTeacher] = useState<string | null>(null);
  return (
    <Paper withBorder p="sm" radius="md" mb="sm">
      <Group gap="xs" wrap="nowrap">
        <Text size="sm" style={{ flex: 1 }}>
          Monodocência: atribuir um professor a todas as disciplinas sem professor desta turma
        </Text>
        <Select
          w={280}
          searchable
          aria-label="Professor da turma"
          placeholder="Professor da turma"
          data={teachers}
          value={teacher}
          onChange={setTeacher}
        />
        <Button
          disabled={!teacher}
          onClick={() => {
            if (teacher && edit('assignClassTeacher', { classId, teacherId: teacher }))
              setTeacher(null);
          }}
        >
          Atribuir
        </Button>
      </Group>
    </Paper>
  );
}

function ExtraSubject({ classId, subjects }: { classId: string; subjects: Choice[] }) {
  const [subject, setSubject] = useState<string | null>(null);
  return (
    <Group gap="xs" mt="sm">
      <Select
        w={360}
        searchable
        aria-label="Disciplina extra para esta turma…"
        placeholder="Disciplina extra para esta turma…"
        data={subjects}
        value={subject}
        onChange={setSubject}
      />
      <Button
        leftSection={<IconPlus size={16} />}
        disabled={!subject}
        onClick={() => {
          if (subject && edit('addExtraLesson', { classId, subjectId: subject })) setSubject(null);
        }}
      >
        Acrescentar
      </Button>
    </Group>
  );
}

// The teacher filter, apart from the page: its labels change with every assignment.
function TeacherFilter({
  value,
  onChange,
}: {
  value: string | null;
  onChange: (id: string | null) => void;
}) {
  const teachers = useDocQuery('teacherChoices', {}, []);
  const gone = value !== null && !teachers.some((t) => t.value === value);
  useEffect(() => {
    if (gone) onChange(null); // a deleted teacher's filter shows everything again
  }, [gone, onChange]);
  return (
    <Select
      w={300}
      searchable
      clearable
      aria-label="Professor"
      placeholder="Todos os professores"
      data={teachers}
      value={gone ? null : value}
      onChange={onChange}
    />
  );
}

function WithoutTeacherToggle({
  filters,
  onToggle,
}: {
  filters: AssignmentFilter;
  onToggle: () => void;
}) {
  const missing = useDocQuery('assignments', { ...filters }, 0, (v) => v.withoutTeacher);
  return (
    <Button
      color={missing > 0 ? 'red' : 'gray'}
      variant={filters.withoutTeacher ? 'filled' : 'light'}
      aria-pressed={filters.withoutTeacher}
      onClick={onToggle}
    >
      Sem professor: {missing}
    </Button>
  );
}

// The page reads only the parts of the view it shows itself, so an edit in a row draws again
// only that row and what depends on it.
export function AssignmentsPage() {
  const [classId, setClassId] = useState<string | null>(null);
  const [teacherId, setTeacherId] = useState<string | null>(null);
  const [withoutTeacher, setWithoutTeacher] = useState(false);
  const filters = useMemo(
    () => ({ classId, teacherId, withoutTeacher }),
    [classId, teacherId, withoutTeacher],
  );
  const args = { ...filters };
  const classes = useDocQuery('assignments', args, [], (v) => v.classes);
  const extraSubjects = useDocQuery('assignments', args, [], (v) => v.extraSubjects);
  const emptyText = useDocQuery('assignments', args, null, (v) => v.emptyText);
  // A filter whose class was deleted shows everything again.
  const chosenClass = classId && classes.some((c) => c.value === classId) ? classId : null;
  useEffect(() => {
    if (classId && !chosenClass) setClassId(null);
  }, [classId, chosenClass]);
  return (
    <Box maw={1250}>
      <PageHeader
        title="Atribuições (distribuição de serviço)"
        description="Cada linha é uma disciplina numa turma. Escolha o professor. 'Ajuste' substitui os tempos do plano de estudos só para esta turma."
        actions={
          <Group gap="xs" wrap="nowrap">
            <ListFileButtons kind="atribuicoes" />
            <Button
              variant="light"
              leftSection={<IconRefresh size={16} />}
              onClick={updateFromPlan}
            >
              Actualizar a partir do plano
            </Button>
          </Group>
        }
      />
      <Group gap="xs" mb="sm">
        <Select
          w={240}
          searchable
          clearable
          aria-label="Turma"
          placeholder="Todas as turmas"
          data={classes}
          value={chosenClass}
          onChange={setClassId}
        />
        <TeacherFilter value={teacherId} onChange={setTeacherId} />
        <WithoutTeacherToggle
          filters={filters}
          onToggle={() => setWithoutTeacher(!withoutTeacher)}
        />
      </Group>
      {chosenClass && <SingleTeacherBox key={`single-${chosenClass}`} classId={chosenClass} />}
      {emptyText ? (
        <Text c="dimmed">{emptyText}</Text>
      ) : (
        <RecordTable
          label="Atribuições"
          headings={headings()}
          rows={AssignmentRows}
          rowProps={{ filters }}
          dense
        />
      )}
      {chosenClass && (
        <ExtraSubject key={`extra-${chosenClass}`} classId={chosenClass} subjects={extraSubjects} />
      )}
    </Box>
  );
}
