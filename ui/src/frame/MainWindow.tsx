// The main window while a school is open: the header with the school, its file state and the
// save, undo, redo and close actions; the navigation bar with the ten pages; the page area.
import { memo, useLayoutEffect, type KeyboardEvent, type ReactNode } from 'react';
import {
  ActionIcon,
  AppShell,
  Badge,
  Button,
  Group,
  Image,
  NavLink,
  Text,
  Tooltip,
} from '@mantine/core';
import { IconArrowBackUp, IconArrowForwardUp, IconDeviceFloppy, IconX } from '@tabler/icons-react';
import {
  redo,
  undo,
  useDocQuery,
  type DataCheck,
  type FrameTexts,
  type PageKey,
  type StoreState,
} from '../bridge';
import { CurrentPage } from '../controls';
import { ErrorBoundary, PageFailed } from './ErrorBoundary';
import { pageEntry, pages, pageShortcut, type PageEntry } from './pages';
import { HEADER_HEIGHT } from '../theme';
import classes from './MainWindow.module.css';

interface Props {
  state: StoreState;
  page: PageKey;
  onPage: (page: PageKey) => void;
  saving: boolean;
  onSave: () => void;
  onClose: () => void;
}

const NO_TEXTS: FrameTexts = { heading: '', fileState: '', saveSuggestion: '' };
const NO_CHECK: DataCheck = { issues: [], badges: {}, findings: {} };

// An icon button of the header; its tooltip is also its accessible name. The wrapper keeps the
// tooltip for a disabled button, which gets no mouse events itself.
function HeaderIcon({
  label,
  disabled = false,
  onClick,
  children,
}: {
  label: string;
  disabled?: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <Tooltip label={label}>
      <span className={classes.iconWrap}>
        <ActionIcon
          variant="subtle"
          color="calvara.1"
          size="lg"
          aria-label={label}
          disabled={disabled}
          onClick={onClick}
          className={classes.headerIcon}
        >
          {children}
        </ActionIcon>
      </span>
    </Tooltip>
  );
}

// The header: the school, its file state, undo, redo, save and close.
const Header = memo(function Header({
  canUndo,
  canRedo,
  saving,
  onSave,
  onClose,
}: { canUndo: boolean; canRedo: boolean } & Pick<Props, 'saving' | 'onSave' | 'onClose'>) {
  const texts = useDocQuery('frameTexts', {}, NO_TEXTS);
  return (
    <Group h="100%" px="md" justify="space-between" wrap="nowrap">
      {/* In a narrow window the school's name gives way; the file state and the actions never. */}
      <Group gap="sm" wrap="nowrap" miw={0} className={classes.shrinks}>
        <Image src="/calvara.png" w={34} h={34} alt="" />
        <Text c="white" fw={700} size="lg" ff="heading">
          Calvara
        </Text>
        <Text c="#f3e6c4" maw={420} truncate="end" data-testid="school-heading">
          {texts.heading}
        </Text>
      </Group>
      <Group gap="xs" wrap="nowrap" className={classes.keeps}>
        <Text c="#f3e6c4" size="sm" mr="xs" className={classes.keeps} data-testid="file-state">
          {texts.fileState}
        </Text>
        <HeaderIcon label="Anular (Ctrl+Z)" disabled={!canUndo} onClick={undo}>
          <IconArrowBackUp size={20} />
        </HeaderIcon>
        <HeaderIcon label="Refazer (Ctrl+Y)" disabled={!canRedo} onClick={redo}>
          <IconArrowForwardUp size={20} />
        </HeaderIcon>
        <Button
          color="calvara.4"
          c="#3d1c06"
          leftSection={<IconDeviceFloppy size={18} />}
          loading={saving}
          onClick={onSave}
        >
          Gravar
        </Button>
        <HeaderIcon label="Fechar escola" onClick={onClose}>
          <IconX size={20} />
        </HeaderIcon>
      </Group>
    </Group>
  );
});

// The navigation bar: the ten pages, each with its count of data errors. The entries are buttons
// in the tab order; the arrow keys move between them and Enter opens one.
const Navigation = memo(function Navigation({ page, onPage }: Pick<Props, 'page' | 'onPage'>) {
  const { badges } = useDocQuery('dataIssues', {}, NO_CHECK);
  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    const entries = Array.from(
      event.currentTarget.querySelectorAll<HTMLElement>('[data-nav-entry]'),
    );
    const at = entries.indexOf(document.activeElement as HTMLElement);
    if (at < 0) return;
    const next =
      event.key === 'ArrowDown'
        ? (at + 1) % entries.length
        : event.key === 'ArrowUp'
          ? (at + entries.length - 1) % entries.length
          : event.key === 'Home'
            ? 0
            : event.key === 'End'
              ? entries.length - 1
              : -1;
    if (next < 0) return;
    event.preventDefault();
    entries[next].focus();
  };
  return (
    <nav aria-label="Páginas" onKeyDown={onKeyDown}>
      {pages.map((entry, index) => (
        <NavEntry
          key={entry.key}
          entry={entry}
          index={index}
          count={badges[entry.key] ?? 0}
          active={entry.key === page}
          onPage={onPage}
        />
      ))}
    </nav>
  );
});

// One entry of the navigation; a page switch draws again only the two entries it concerns.
const NavEntry = memo(function NavEntry({
  entry,
  index,
  count,
  active,
  onPage,
}: {
  entry: PageEntry;
  index: number;
  count: number;
  active: boolean;
  onPage: (page: PageKey) => void;
}) {
  const Icon = entry.icon;
  return (
    <Tooltip label={`${entry.label} (${pageShortcut(index)})`} position="right" openDelay={500}>
      <NavLink
        component="button"
        type="button"
        label={entry.label}
        leftSection={<Icon size={18} stroke={1.6} />}
        rightSection={
          count > 0 ? (
            <Badge
              color="red"
              size="sm"
              className={classes.badge}
              data-testid={`badge-${entry.key}`}
            >
              {count}
            </Badge>
          ) : undefined
        }
        active={active}
        aria-current={active ? 'page' : undefined}
        onClick={() => onPage(entry.key)}
        data-testid={`nav-${entry.key}`}
        data-nav-entry
        className={classes.navEntry}
        variant="light"
      />
    </Tooltip>
  );
});

export function MainWindow({ state, page, onPage, saving, onSave, onClose }: Props) {
  const Page = pageEntry(page).component;
  // A page opens at its top, never at the scroll position of the page before.
  useLayoutEffect(() => window.scrollTo(0, 0), [page]);
  return (
    <AppShell
      header={{ height: HEADER_HEIGHT }}
      navbar={{ width: 250, breakpoint: 0 }}
      padding="md"
    >
      <AppShell.Header className={classes.header}>
        <Header
          canUndo={state.canUndo}
          canRedo={state.canRedo}
          saving={saving}
          onSave={onSave}
          onClose={onClose}
        />
      </AppShell.Header>
      <AppShell.Navbar p="xs">
        <Navigation page={page} onPage={onPage} />
      </AppShell.Navbar>
      <AppShell.Main>
        <CurrentPage.Provider value={page}>
          <ErrorBoundary resetKey={page} fallback={(message) => <PageFailed message={message} />}>
            <Page goTo={onPage} />
          </ErrorBoundary>
        </CurrentPage.Provider>
      </AppShell.Main>
    </AppShell>
  );
}
