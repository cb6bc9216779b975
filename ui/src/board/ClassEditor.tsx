// "Editar turma": one class's week, on which blocks are moved, swapped, placed, removed and
// locked by dragging (mouse or keyboard) or by two clicks. While a block is dragged or selected,
// each cell shows the core's verdict of dropping it there (targetMap); every edit is the pages'
// one `edit`: the core's rule decides, an accepted edit is one undo step that marks the
// timetable as edited, and a refused one says why.
import {
  DndContext,
  DragOverlay,
  KeyboardSensor,
  MeasuringStrategy,
  PointerSensor,
  pointerWithin,
  useDraggable,
  useDroppable,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragStartEvent,
  type KeyboardCoordinateGetter,
} from '@dnd-kit/core';
import { Box, Paper, Text } from '@mantine/core';
import { IconArrowsExchange, IconLock, IconLockOpen, IconX } from '@tabler/icons-react';
import {
  memo,
  useCallback,
  useEffect,
  useMemo,
  useState,
  type CSSProperties,
  type SyntheticEvent,
} from 'react';
import {
  docQuery,
  useStoreState,
  type ClassEditorView,
  type DragItem,
  type EditorCard,
  type EditorChip,
} from '../bridge';
import { edit } from '../controls';
import './editor.css';

// The title of the notification of a refused board edit.
const REFUSED = 'Alteração não permitida';

/** What is dragged or selected: a placed block (with its key) or a block still to place. */
interface Item {
  key?: string;
  lessonId: string;
  length: 1 | 2;
}
type Verdict = { ok: true } | { ok: false; reason: string };

const sameItem = (a: Item | null, b: Item | null) =>
  !!a && !!b && a.key === b.key && a.lessonId === b.lessonId && a.length === b.length;
const cellId = (day: number, period: number) => `${day}|${period}`;
const stop = (e: SyntheticEvent) => e.stopPropagation();

function dragItem(item: Item): DragItem {
  return item.key ? { placementKey: item.key } : { lessonId: item.lessonId, length: item.length };
}

// A keyboard drag moves from cell to cell: the arrows step one period or one day.
function cellSteps(days: number[], periodCount: number): KeyboardCoordinateGetter {
  return (event, { context, currentCoordinates }) => {
    let day = 0;
    let period = -1;
    for (const [id, rect] of context.droppableRects) {
      if (
        Math.abs(rect.left - currentCoordinates.x) < 4 &&
        Math.abs(rect.top - currentCoordinates.y) < 4
      ) {
        const [d, p] = String(id).split('|').map(Number);
        day = days.indexOf(d);
        period = p;
      }
    }
    if (period < 0) {
      period = 0; // from a chip outside the grid: the first cell
    } else if (event.code === 'ArrowDown') {
      period = Math.min(period + 1, periodCount - 1);
    } else if (event.code === 'ArrowUp') {
      period = Math.max(period - 1, 0);
    } else if (event.code === 'ArrowRight') {
      day = Math.min(day + 1, days.length - 1);
    } else if (event.code === 'ArrowLeft') {
      day = Math.max(day - 1, 0);
    } else {
      return undefined;
    }
    event.preventDefault();
    const rect = context.droppableRects.get(cellId(days[day], period));
    return rect ? { x: rect.left, y: rect.top } : undefined;
  };
}

// Under the pointer for the mouse; for the keyboard, the cell at the block's top-left corner.
const detectCell: CollisionDetection = (args) => {
  if (args.pointerCoordinates) return pointerWithin(args);
  const x = args.collisionRect.left + 2;
  const y = args.collisionRect.top + 2;
  return args.droppableContainers
    .filter((c) => {
      const r = args.droppableRects.get(c.id);
      return r && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    })
    .map((c) => ({ id: c.id, data: { droppableContainer: c, value: 0 } }));
};

// The cells are measured while no card is held too, so that a pick-up measures them once, with
// code already run, instead of twice from cold (most of the first pick-up's time).
const MEASURING = { droppable: { strategy: MeasuringStrategy.Always } };

// A cell in words, as a screen reader says it: "Terça-feira, 2.º tempo".
type Over = { data: { current?: { name?: string } } } | null;
const overName = (over: Over) => over?.data.current?.name;

const accessibility = {
  screenReaderInstructions: {
    draggable:
      'Para pegar nesta aula prima Espaço ou Enter; as setas levam-na de tempo em tempo, Espaço ' +
      'ou Enter larga-a e Esc cancela.',
  },
  announcements: {
    onDragStart: () => 'Aula pegada.',
    onDragOver: ({ over }: { over: Over }) =>
      overName(over) ? `Sobre ${overName(over)}.` : undefined,
    onDragEnd: ({ over }: { over: Over }) =>
      overName(over) ? `Aula largada em ${overName(over)}.` : 'Aula largada fora da grelha.',
    onDragCancel: () => 'Arrasto cancelado.',
  },
};

const TargetCell = memo(function TargetCell(props: {
  day: number;
  period: number;
  name: string;
  row: number;
  column: number;
  verdict: Verdict | undefined;
  // The verdicts drawn unseen: the cell draws again, without them.
  unseen: boolean;
  onPick: (day: number, period: number) => void;
}) {
  const { day, period, name, row, column, unseen, onPick } = props;
  const verdict = unseen ? undefined : props.verdict;
  const id = cellId(day, period);
  const { setNodeRef, isOver } = useDroppable({ id, data: { day, period, name } });
  const look = verdict ? (verdict.ok ? 'ok' : 'refused') : 'none';
  return (
    <div
      ref={setNodeRef}
      className="editor-cell"
      data-cell={id}
      data-verdict={look}
      data-over={isOver && !!verdict}
      title={verdict && !verdict.ok ? verdict.reason : undefined}
      style={{ gridRow: row, gridColumn: column }}
      onClick={() => onPick(day, period)}
    />
  );
});

function CardFace({ card }: { card: EditorCard }) {
  return (
    <>
      {card.moved && (
        <span className="editor-card-moved" data-testid="card-moved" title={card.moved}>
          <IconArrowsExchange size={12} />
        </span>
      )}
      <div className="editor-card-title">{card.title}</div>
      <div className="editor-card-teacher">{card.teacher}</div>
    </>
  );
}

// What a card shows, drawn once per card: the card itself draws again whenever the drag's state
// changes, its face and buttons only when the card does. The buttons are plain ones with the
// browser's own tooltips: a school's class has some thirty cards.
const CardBody = memo(function CardBody({ card }: { card: EditorCard }) {
  return (
    <>
      <CardFace card={card} />
      <div className="editor-card-buttons" onPointerDown={stop} onKeyDown={stop}>
        <button
          type="button"
          className="editor-card-button"
          aria-label={card.locked ? 'Destrancar' : 'Trancar'}
          title={card.locked ? 'Destrancar' : 'Trancar (o recálculo mantém esta aula aqui)'}
          onClick={(e) => {
            e.stopPropagation();
            edit('toggleLock', { key: card.key }, REFUSED);
          }}
        >
          {card.locked ? <IconLock size={12} /> : <IconLockOpen size={12} />}
        </button>
        {!card.locked && (
          <button
            type="button"
            className="editor-card-button editor-card-remove"
            aria-label="Retirar do horário"
            title="Retirar do horário"
            onClick={(e) => {
              e.stopPropagation();
              edit('removePlacement', { key: card.key }, REFUSED);
            }}
          >
            <IconX size={12} />
          </button>
        )}
      </div>
    </>
  );
});

const Card = memo(function Card(props: {
  card: EditorCard;
  place: string;
  column: number;
  selected: boolean;
  verdict: Verdict | undefined;
  // The verdicts drawn unseen: the card draws again, without them.
  unseen: boolean;
  onSelect: (item: Item) => void;
}) {
  const { card, place, column, selected, unseen, onSelect } = props;
  const verdict = unseen ? undefined : props.verdict;
  const { attributes, listeners, setNodeRef, isDragging } = useDraggable({
    id: card.key,
    data: { item: { key: card.key, lessonId: card.lessonId, length: card.length } },
    disabled: card.locked,
  });
  const style: CSSProperties = {
    gridRow: `${card.period + 2} / span ${card.span}`,
    gridColumn: column,
    background: card.color,
    opacity: isDragging ? 0.6 : 1,
    cursor: card.locked ? 'not-allowed' : 'grab',
  };
  if (selected) style.outline = '3px solid #fab005';
  else if (verdict) {
    style.outline = `4px solid ${verdict.ok ? '#2f9e44' : '#e03131'}`;
    style.outlineOffset = -4;
  } else if (card.locked) style.outline = '2px solid #212529';
  return (
    <div
      ref={setNodeRef}
      {...attributes}
      {...listeners}
      className="editor-card"
      data-testid="editor-card"
      data-key={card.key}
      data-locked={card.locked}
      data-moved={card.moved !== null}
      aria-roledescription="aula"
      aria-label={`${card.title}, ${card.teacher}, ${place}`}
      title={verdict && !verdict.ok ? verdict.reason : undefined}
      style={style}
      onClick={() => onSelect({ key: card.key, lessonId: card.lessonId, length: card.length })}
    >
      <CardBody card={card} />
    </div>
  );
});

function Chip(props: { chip: EditorChip; selected: boolean; onSelect: (item: Item) => void }) {
  const { chip, selected, onSelect } = props;
  const item: Item = { lessonId: chip.lessonId, length: chip.length };
  const { attributes, listeners, setNodeRef, isDragging } = useDraggable({
    id: `chip:${chip.lessonId}`,
    data: { item },
  });
  return (
    <div
      ref={setNodeRef}
      {...attributes}
      {...listeners}
      className="editor-chip"
      data-testid="editor-chip"
      data-lesson={chip.lessonId}
      style={{
        background: chip.color,
        opacity: isDragging ? 0.6 : 1,
        outline: selected ? '3px solid #fab005' : undefined,
      }}
      onClick={() => onSelect(item)}
    >
      {chip.label}
    </div>
  );
}

// The first pick-up of a card would be the first time the window's script engine runs what draws
// the verdicts, and would take three times as long as later ones: so, once the editor is drawn
// and the window idle, the cells and cards are drawn once with the verdicts of its first card,
// unseen (nothing on screen changes), then without them.
function useWarmVerdicts(view: ClassEditorView): Item | null {
  const [warm, setWarm] = useState<Item | null>(null);
  useEffect(() => {
    const card = view.cards.find((c) => !c.locked);
    if (!card) return;
    const id = requestIdleCallback(() =>
      setWarm({ key: card.key, lessonId: card.lessonId, length: card.length }),
    );
    return () => cancelIdleCallback(id);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per editor of a class
  }, []);
  useEffect(() => {
    if (!warm) return;
    const id = requestAnimationFrame(() => setWarm(null));
    return () => cancelAnimationFrame(id);
  }, [warm]);
  return warm;
}

export function ClassEditor({ view }: { view: ClassEditorView }) {
  const [selected, setSelected] = useState<Item | null>(null);
  const [dragged, setDragged] = useState<Item | null>(null);
  const warm = useWarmVerdicts(view);
  const warming = !dragged && !selected && !!warm;
  const active = dragged ?? selected ?? warm;
  const { revision } = useStoreState();
  const days = useMemo(() => view.days.map((d) => d.index), [view.days]);
  const periodCount = view.periods.length;
  // Worked out once per active item and version of the timetable.
  const verdicts = useMemo(
    () => (active ? docQuery('targetMap', { item: dragItem(active), days, periodCount }) : null),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a new version is a new revision
    [active, days, periodCount, revision],
  );
  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: 6 } }),
    useSensor(KeyboardSensor, { coordinateGetter: cellSteps(days, periodCount) }),
  );

  const tryAt = (item: Item, day: number, period: number) =>
    item.key
      ? edit('movePlacement', { key: item.key, day, period }, REFUSED)
      : edit('placeBlock', { lessonId: item.lessonId, length: item.length, day, period }, REFUSED);
  const select = useCallback(
    (item: Item) => setSelected((current) => (sameItem(current, item) ? null : item)),
    [],
  );
  const pick = (day: number, period: number) => {
    if (!selected) return;
    tryAt(selected, day, period);
    setSelected(null);
  };
  const column = (day: number) => days.indexOf(day) + 2;
  const place = (day: number, period: number) =>
    `${view.days[days.indexOf(day)]?.name}, ${view.periods[period]?.label}`;
  const draggedCard = dragged?.key ? view.cards.find((c) => c.key === dragged.key) : undefined;
  const draggedChip =
    dragged && !dragged.key ? view.chips.find((c) => c.lessonId === dragged.lessonId) : undefined;

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={detectCell}
      measuring={MEASURING}
      accessibility={accessibility}
      onDragStart={(e: DragStartEvent) => {
        setSelected(null);
        setDragged((e.active.data.current as { item: Item }).item);
      }}
      onDragEnd={(e) => {
        const item = dragged;
        setDragged(null);
        const target = e.over?.data.current as { day: number; period: number } | undefined;
        if (item && target) tryAt(item, target.day, target.period);
      }}
      onDragCancel={() => setDragged(null)}
    >
      <Text size="sm" c="dimmed" mb="xs">
        Arraste uma aula para outro tempo (ou clique na aula e depois no destino). Largar sobre
        outra aula desta turma troca-as. Verde = permitido; vermelho = não permitido (passe o rato
        para ver porquê).
      </Text>
      <div
        className="editor-grid"
        data-testid="editor-grid"
        style={{
          gridTemplateColumns: `100px repeat(${days.length}, minmax(0, 1fr))`,
          gridTemplateRows: `32px repeat(${periodCount}, 56px)`,
        }}
      >
        {view.days.map((d, i) => (
          <div key={d.index} className="editor-day" style={{ gridRow: 1, gridColumn: i + 2 }}>
            {d.name}
          </div>
        ))}
        {view.periods.map((p, k) => (
          <div key={k} className="editor-period" style={{ gridRow: k + 2, gridColumn: 1 }}>
            <b>{p.label}</b>
            <div>{p.time}</div>
          </div>
        ))}
        {days.flatMap((day, i) =>
          view.periods.map((_, k) => (
            <TargetCell
              key={cellId(day, k)}
              day={day}
              period={k}
              name={place(day, k)}
              row={k + 2}
              column={i + 2}
              verdict={verdicts?.[cellId(day, k)]}
              unseen={warming}
              onPick={pick}
            />
          )),
        )}
        {view.cards.map((card) => (
          <Card
            key={card.key}
            card={card}
            place={place(card.day, card.period)}
            column={column(card.day)}
            selected={!dragged && selected?.key === card.key}
            verdict={
              active && active.key !== card.key
                ? verdicts?.[cellId(card.day, card.period)]
                : undefined
            }
            unseen={warming}
            onSelect={select}
          />
        ))}
      </div>
      {view.chips.length > 0 && (
        <Paper withBorder p="sm" mt="md" bg="#fff8f0" data-testid="editor-missing">
          <Text size="sm" fw={600} mb={6}>
            Por colocar nesta turma — arraste para a grelha (ou clique e depois no destino)
          </Text>
          <Box className="editor-chips">
            {view.chips.map((chip) => (
              <Chip
                key={chip.lessonId}
                chip={chip}
                selected={!dragged && !selected?.key && selected?.lessonId === chip.lessonId}
                onSelect={select}
              />
            ))}
          </Box>
        </Paper>
      )}
      <DragOverlay>
        {draggedCard && (
          <div className="editor-card editor-lifted" style={{ background: draggedCard.color }}>
            <CardFace card={draggedCard} />
          </div>
        )}
        {draggedChip && (
          <div className="editor-chip editor-lifted" style={{ background: draggedChip.color }}>
            {draggedChip.label}
          </div>
        )}
      </DragOverlay>
    </DndContext>
  );
}
