// The timetable board under the run panel's summary: the class editor and the eight read-only
// views, in nine tabs. Each tab's own choices start afresh when it is opened; the chosen class
// and teacher are kept across tabs.
import { Group, SegmentedControl, Stack, Tabs, Text, Title } from '@mantine/core';
import { useState } from 'react';
import { useDocQuery, type ClassGroupFilter } from '../bridge';
import { ClassGroupFilters } from '../controls';
import { BoardGrid } from './BoardGrid';
import { BoardSelect } from './BoardSelect';
import { ClassEditor } from './ClassEditor';
import { GeneralBoard } from './GeneralBoard';
import { SpecialRoomsTab, SubjectTab, TeacherTab } from './LessonTabs';
import { FreeRoomsTab, RoomTab, SubstitutionsTab } from './RoomTabs';

const TABS = [
  ['turma', 'Editar turma'],
  ['grupo', 'Grupos de turmas'],
  ['professor', 'Professor'],
  ['sala', 'Sala'],
  ['livres', 'Salas livres'],
  ['subst', 'Substituições'],
  ['disciplina', 'Disciplina / área'],
  ['ocupacao', 'Salas especiais'],
  ['geral', 'Vista geral'],
] as const;

function EditorTab(props: { classId: string | null; onClass: (id: string | null) => void }) {
  const view = useDocQuery('boardEditor', { classId: props.classId }, null);
  if (!view) return null;
  return (
    <Stack gap="sm">
      <BoardSelect
        label="Turma"
        searchable
        data={view.classes}
        value={view.classId}
        onChange={(v) => props.onClass(v)}
        width={260}
      />
      {view.classId && <ClassEditor key={view.classId} view={view} />}
    </Stack>
  );
}

function GroupsTab() {
  const [filter, setFilter] = useState<ClassGroupFilter>({});
  const [eachClass, setEachClass] = useState(false);
  const view = useDocQuery('boardGroups', { filter, eachClass }, null);
  return (
    <Stack gap="sm">
      <Group align="flex-end" justify="space-between">
        <ClassGroupFilters value={filter} onChange={setFilter} />
        <SegmentedControl
          value={eachClass ? 'each' : 'board'}
          onChange={(v) => setEachClass(v === 'each')}
          data={[
            { value: 'board', label: 'Quadro geral' },
            { value: 'each', label: 'Horário de cada turma' },
          ]}
        />
      </Group>
      {view && (
        <>
          <Title order={5}>{view.heading}</Title>
          {view.empty && <Text c="dimmed">{view.empty}</Text>}
          {view.board && !view.empty && <GeneralBoard board={view.board} />}
          {view.classes?.map((c) => (
            <div key={c.name + c.detail}>
              <Text mb={4}>
                <b>{c.name}</b> {c.detail}
              </Text>
              {c.grid && <BoardGrid grid={c.grid} />}
            </div>
          ))}
        </>
      )}
    </Stack>
  );
}

function GeneralTab() {
  const board = useDocQuery('generalBoard', {}, null);
  return board ? <GeneralBoard board={board} /> : null;
}

export function Board() {
  const [tab, setTab] = useState<string>('turma');
  const [classId, setClassId] = useState<string | null>(null);
  const [teacherId, setTeacherId] = useState<string | null>(null);
  return (
    <Tabs value={tab} onChange={(t) => t && setTab(t)} keepMounted={false} data-testid="board">
      <Tabs.List mb="md">
        {TABS.map(([key, label]) => (
          <Tabs.Tab key={key} value={key} px={10} fz="sm">
            {label}
          </Tabs.Tab>
        ))}
      </Tabs.List>
      <Tabs.Panel value="turma">
        <EditorTab classId={classId} onClass={setClassId} />
      </Tabs.Panel>
      <Tabs.Panel value="grupo">
        <GroupsTab />
      </Tabs.Panel>
      <Tabs.Panel value="professor">
        <TeacherTab teacherId={teacherId} onTeacher={setTeacherId} />
      </Tabs.Panel>
      <Tabs.Panel value="sala">
        <RoomTab />
      </Tabs.Panel>
      <Tabs.Panel value="livres">
        <FreeRoomsTab />
      </Tabs.Panel>
      <Tabs.Panel value="subst">
        <SubstitutionsTab />
      </Tabs.Panel>
      <Tabs.Panel value="disciplina">
        <SubjectTab />
      </Tabs.Panel>
      <Tabs.Panel value="ocupacao">
        <SpecialRoomsTab />
      </Tabs.Panel>
      <Tabs.Panel value="geral">
        <GeneralTab />
      </Tabs.Panel>
    </Tabs>
  );
}
