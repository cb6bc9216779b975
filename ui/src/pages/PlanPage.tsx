// "Plano de estudos": weekly periods of each subject per grade (and per section from grade 10).
// Every change of a cell, row or column brings the lessons in step in the core.
import { memo, useState } from 'react';
import { Box, Button, Group, Modal, NumberInput, Select, Table, TextInput } from '@mantine/core';
import { IconPlus } from '@tabler/icons-react';
import { fieldRule, useDocQuery, type PlanColumnView, type PlanTableView } from '../bridge';
import { NumberCell, PageHeader, RowDelete, ScrollFrame, confirmQuestion, edit } from '../controls';

const TOTAL_BACKGROUND = '#f3e6c4';

// The dialog keeps its last entries while the program runs.
const lastColumn = { grade: 10 as number | string, section: '' };

function NewColumnDialog({ opened, onClose }: { opened: boolean; onClose: () => void }) {
  const [grade, setGrade] = useState<number | string>(lastColumn.grade);
  const [section, setSection] = useState(lastColumn.section);
  const dialog = useDocQuery('planColumnDialog', { grade, section }, null);
  const remember = (g: number | string, s: string) => {
    lastColumn.grade = g;
    lastColumn.section = s;
  };
  if (!dialog) return null;
  const gradeRule = fieldRule('planColumn.grade');
  const sectionRule = fieldRule('planColumn.section');
  return (
    <Modal opened={opened} onClose={onClose} title="Nova coluna do plano" centered>
      <NumberInput
        label={gradeRule.label}
        min={gradeRule.min}
        max={gradeRule.max}
        clampBehavior="strict"
        allowDecimal={false}
        value={grade}
        onChange={(v) => {
          setGrade(v);
          remember(v, section);
        }}
      />
      <TextInput
        mt="sm"
        label={sectionRule.label}
        description={sectionRule.description}
        disabled={!dialog.sectionEnabled}
        styles={{ input: { textTransform: 'uppercase' } }}
        value={section}
        onChange={(e) => {
          const v = e.currentTarget.value;
          setSection(v);
          remember(grade, v);
        }}
      />
      <Group justify="flex-end" mt="md">
        <Button
          disabled={dialog.exists}
          onClick={() => {
            if (edit('addPlanColumn', { grade: dialog.grade, section })) onClose();
          }}
        >
          Acrescentar
        </Button>
      </Group>
    </Modal>
  );
}

function ColumnHeader({ column }: { column: PlanColumnView }) {
  return (
    <Table.Th style={{ textAlign: 'center', whiteSpace: 'nowrap' }}>
      <span title={column.tooltip.join('\n')}>{column.label}</span>
      <RowDelete
        small
        label={`Apagar a coluna ${column.label}`}
        onClick={() =>
          confirmQuestion(column.deleteQuestion) && edit('deletePlanColumn', { id: column.id })
        }
      />
    </Table.Th>
  );
}

const PlanRow = memo(function PlanRow({
  row,
  columns,
}: {
  row: PlanTableView['rows'][number];
  columns: PlanColumnView[];
}) {
  return (
    <tr>
      <td>
        <b>{row.code}</b> {row.name}
      </td>
      {columns.map((c, i) => (
        <td key={c.id}>
          <NumberCell
            w={48}
            size="xs"
            field="plan.hours"
            aria-label={`${row.code} ${c.label}`}
            align="center"
            value={row.hours[i]}
            onCommit={(value) =>
              edit('setPlanCell', { subjectId: row.subjectId, columnId: c.id, value })
            }
          />
        </td>
      ))}
      <td>
        <RowDelete
          label={`Retirar ${row.code} do plano`}
          onClick={() => edit('deletePlanRow', { subjectId: row.subjectId })}
        />
      </td>
    </tr>
  );
});

// The rows and totals read the view themselves, so the table around them (whose cells follow
// its context) is drawn again only when the columns change.
function PlanRows({ columns }: { columns: PlanColumnView[] }) {
  const rows = useDocQuery('planTable', {}, null)?.rows ?? [];
  return rows.map((row) => <PlanRow key={row.subjectId} row={row} columns={columns} />);
}

function PlanTotals({ columns }: { columns: PlanColumnView[] }) {
  const totals = useDocQuery('planTable', {}, null)?.totals ?? [];
  return (
    <tr>
      <td className="calvara-row-text" style={{ background: TOTAL_BACKGROUND, fontWeight: 700 }}>
        Total semanal
      </td>
      {totals.map((t, i) => (
        <td
          key={columns[i].id}
          className="calvara-row-text"
          style={{ background: TOTAL_BACKGROUND, textAlign: 'center', fontWeight: 700 }}
        >
          {t}
        </td>
      ))}
      <td style={{ background: TOTAL_BACKGROUND }} />
    </tr>
  );
}

const PlanTable = memo(function PlanTable({ columns }: { columns: PlanColumnView[] }) {
  return (
    <ScrollFrame label="Plano de estudos" stickyFirstColumn>
      <Table
        verticalSpacing={4}
        horizontalSpacing={4}
        style={{ minWidth: 300 + 56 * columns.length }}
      >
        <Table.Thead>
          <tr>
            <Table.Th style={{ minWidth: 220 }}>Disciplina</Table.Th>
            {columns.map((c) => (
              <ColumnHeader key={c.id} column={c} />
            ))}
            <Table.Th />
          </tr>
        </Table.Thead>
        <Table.Tbody>
          <PlanRows columns={columns} />
        </Table.Tbody>
        <Table.Tfoot>
          <PlanTotals columns={columns} />
        </Table.Tfoot>
      </Table>
    </ScrollFrame>
  );
});

function AddSubjectRow({ addable }: { addable: PlanTableView['addable'] }) {
  const [chosen, setChosen] = useState<string | null>(null);
  return (
    <Group mt="md" gap="xs">
      <Select
        w={360}
        searchable
        placeholder="Acrescentar disciplina ao plano…"
        aria-label="Acrescentar disciplina ao plano…"
        data={addable}
        value={chosen}
        onChange={setChosen}
      />
      <Button
        leftSection={<IconPlus size={16} />}
        disabled={!chosen}
        onClick={() => {
          if (chosen && edit('addPlanRow', { subjectId: chosen })) setChosen(null);
        }}
      >
        Acrescentar
      </Button>
    </Group>
  );
}

export function PlanPage() {
  const view = useDocQuery('planTable', {}, null);
  const [dialog, setDialog] = useState(false);
  if (!view) return null;
  return (
    <Box>
      <PageHeader
        title="Plano de estudos"
        description="Tempos lectivos semanais de cada disciplina por classe (e por secção no 2.º ciclo do secundário). Passe o rato sobre o cabeçalho para ver a fonte dos valores."
        actions={
          <Button leftSection={<IconPlus size={16} />} onClick={() => setDialog(true)}>
            Classe / secção
          </Button>
        }
      />
      <PlanTable columns={view.columns} />
      <AddSubjectRow addable={view.addable} />
      {dialog && <NewColumnDialog opened onClose={() => setDialog(false)} />}
    </Box>
  );
}
