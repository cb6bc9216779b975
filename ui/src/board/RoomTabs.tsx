// "Sala", "Salas livres" and "Substituições": where each room is used, which rooms are free on a
// day and shift, and who can stand in for an absent teacher.
import { Badge, Group, Stack, Text, Tooltip } from '@mantine/core';
import { useState } from 'react';
import { useDocQuery, type Choice } from '../bridge';
import { ScrollFrame } from '../controls';
import { TitledGrid } from './BoardGrid';
import { BoardSelect } from './BoardSelect';

function DaySelect(props: { days: Choice[]; day: number | null; onDay: (day: number) => void }) {
  return (
    <BoardSelect
      label="Dia"
      data={props.days}
      value={props.day === null ? null : String(props.day)}
      onChange={(v) => props.onDay(Number(v))}
      width={180}
    />
  );
}

export function RoomTab() {
  const [roomId, setRoomId] = useState<string | null>(null);
  const view = useDocQuery('boardRoom', { roomId }, null);
  if (!view) return null;
  if (view.empty) return <Text c="dimmed">{view.empty}</Text>;
  return (
    <Stack gap="sm">
      <Group align="flex-end">
        <BoardSelect
          label="Sala"
          searchable
          data={view.groups}
          value={view.roomId}
          onChange={(v) => setRoomId(v)}
          width={300}
        />
        {view.badge && <Badge variant="light">{view.badge}</Badge>}
      </Group>
      {view.sections.map((s) => (
        <TitledGrid key={s.heading} title={s.heading} grid={s.grid} />
      ))}
    </Stack>
  );
}

export function FreeRoomsTab() {
  const [day, setDay] = useState<number | null>(null);
  const [shiftId, setShiftId] = useState<string | null>(null);
  const view = useDocQuery('boardFreeRooms', { day, shiftId }, null);
  if (!view) return null;
  return (
    <Stack gap="sm">
      <Group>
        <DaySelect days={view.days} day={view.day} onDay={setDay} />
        <BoardSelect
          label="Turno"
          data={view.shifts}
          value={view.shiftId}
          onChange={(v) => setShiftId(v)}
          width={180}
        />
      </Group>
      {view.empty ? (
        <Text c="dimmed">{view.empty}</Text>
      ) : (
        <ScrollFrame label="Salas livres" stickyFirstColumn inWindow>
          <table className="board-grid free-rooms" style={{ minWidth: view.width }}>
            <colgroup>
              <col style={{ width: 100 }} />
              {view.rooms.map((_, i) => (
                <col key={i} style={{ width: 96 }} />
              ))}
            </colgroup>
            <thead>
              <tr>
                <th>Tempo</th>
                {view.rooms.map((room, i) => (
                  <th key={i}>{room}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {view.rows.map((row, k) => (
                <tr key={k}>
                  <td className="board-period">{`${row.label} ${row.time}`}</td>
                  {view.cells[k].map((cell, i) => (
                    <td key={i} className={cell.free ? 'board-tone-free' : undefined}>
                      {cell.text}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </ScrollFrame>
      )}
    </Stack>
  );
}

export function SubstitutionsTab() {
  const [teacherId, setTeacherId] = useState<string | null>(null);
  const [day, setDay] = useState<number | null>(null);
  const view = useDocQuery('boardSubstitutions', { teacherId, day }, null);
  if (!view) return null;
  return (
    <Stack gap="sm">
      <Group>
        <BoardSelect
          label="Professor que falta"
          searchable
          data={view.teachers}
          value={view.teacherId}
          onChange={(v) => setTeacherId(v)}
          width={320}
        />
        <DaySelect days={view.days} day={view.day} onDay={setDay} />
      </Group>
      {view.empty && <Text c="dimmed">{view.empty}</Text>}
      {view.items.map((item) => (
        <div key={item.heading}>
          <Text fw={600} size="sm" mb={4}>
            {item.heading}
          </Text>
          {item.none ? (
            <Text c="red" size="sm">
              {item.none}
            </Text>
          ) : (
            <Group gap={6}>
              {item.candidates.map((c) => (
                <Tooltip key={c.label} label={c.tooltip}>
                  <Badge color={c.color} variant={c.outline ? 'outline' : 'filled'} tt="none">
                    {c.label}
                  </Badge>
                </Tooltip>
              ))}
            </Group>
          )}
        </div>
      ))}
      <Text size="xs" c="dimmed">
        Verde: tem aula no tempo ao lado · Verde-azulado: já está na escola neste turno · Azul:
        teria de vir à escola · Cinzento: já atingiu o máximo diário. &quot;t&quot; = tempos que já
        tem nesse dia.
      </Text>
    </Stack>
  );
}
