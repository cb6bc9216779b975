// "Professor", "Disciplina / área" and "Salas especiais": read-only grids of the stored timetable.
import { Badge, SegmentedControl, Stack, Text, Title } from '@mantine/core';
import { useState } from 'react';
import { useDocQuery } from '../bridge';
import { BoardGrid, TitledGrid } from './BoardGrid';
import { BoardSelect } from './BoardSelect';

export function TeacherTab(props: {
  teacherId: string | null;
  onTeacher: (id: string | null) => void;
}) {
  const view = useDocQuery('boardTeacher', { teacherId: props.teacherId }, null);
  if (!view) return null;
  return (
    <Stack gap="sm">
      <BoardSelect
        label="Professor"
        searchable
        data={view.teachers}
        value={view.teacherId}
        onChange={(v) => props.onTeacher(v)}
        width={320}
      />
      {view.total && <Text size="sm">{view.total}</Text>}
      {view.sections.map((grid) => (
        <TitledGrid key={grid.title} title={grid.title} grid={grid} />
      ))}
    </Stack>
  );
}

export function SubjectTab() {
  const [byArea, setByArea] = useState(false);
  const [choice, setChoice] = useState<string | null>(null);
  const view = useDocQuery('boardSubject', { byArea, choice }, null);
  if (!view) return null;
  return (
    <Stack gap="sm">
      <SegmentedControl
        w="fit-content"
        value={byArea ? 'area' : 'disciplina'}
        onChange={(v) => {
          setByArea(v === 'area');
          setChoice(null);
        }}
        data={[
          { value: 'disciplina', label: 'Disciplina' },
          { value: 'area', label: 'Área curricular' },
        ]}
      />
      {byArea ? (
        <BoardSelect
          label="Área curricular"
          searchable
          data={view.areas}
          value={view.area}
          placeholder={view.areas.length === 0 ? 'Defina a área das disciplinas' : undefined}
          onChange={(v) => setChoice(v)}
          width={320}
        />
      ) : (
        <BoardSelect
          label="Disciplina"
          searchable
          data={view.subjects}
          value={view.subjectId}
          onChange={(v) => setChoice(v)}
          width={320}
        />
      )}
      {view.noArea && <Text c="dimmed">{view.noArea}</Text>}
      {view.badge && (
        <Badge variant="light" w="fit-content">
          {view.badge}
        </Badge>
      )}
      {view.sections.map((grid) => (
        <TitledGrid key={grid.title} title={grid.title} grid={grid} />
      ))}
    </Stack>
  );
}

export function SpecialRoomsTab() {
  const view = useDocQuery('boardSpecialRooms', {}, null);
  if (!view) return null;
  if (view.empty) return <Text c="dimmed">{view.empty}</Text>;
  return (
    <Stack gap="md">
      {view.rooms.map((room) => (
        <div key={room.title}>
          <Title order={5} mb={4}>
            {room.title}{' '}
            <Text span c="dimmed" size="sm">
              {room.capacity}
            </Text>
          </Title>
          {room.empty && <Text c="dimmed">{room.empty}</Text>}
          {room.sections.map((grid) => (
            <BoardGrid key={grid.labelHeader} grid={grid} />
          ))}
        </div>
      ))}
    </Stack>
  );
}
