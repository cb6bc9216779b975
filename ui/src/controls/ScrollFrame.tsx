// A focusable region that scrolls a wide table both ways with its header row (and optionally its
// first column) kept in view. Its greatest height follows the window: recomputed when the window
// is resized and when the enclosing element changes size. A frame `inWindow` (the board's, under
// the run panel's summary) stays within the window below its top, so that it scrolls itself and
// its scroll bars stay in view, never the whole page.
import { useCallback, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import './scroll-frame.css';

export interface ScrollFrameProps {
  label: string;
  stickyFirstColumn?: boolean;
  bordered?: boolean;
  inWindow?: boolean;
  children: ReactNode;
}

/** The frame's greatest height for a window `windowHeight` high with the frame at `top`. */
export function frameMaxHeight(windowHeight: number, top: number, inWindow = false): number {
  const below = windowHeight - top - 16;
  return Math.max(200, below >= 320 || inWindow ? below : windowHeight - 60 - 32);
}

export function ScrollFrame({
  label,
  stickyFirstColumn = false,
  bordered = true,
  inWindow = false,
  children,
}: ScrollFrameProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [maxHeight, setMaxHeight] = useState<number>(() => frameMaxHeight(window.innerHeight, 0));

  const measure = useCallback(() => {
    const el = ref.current;
    if (!el) return;
    const top = el.getBoundingClientRect().top + window.scrollY;
    setMaxHeight(frameMaxHeight(window.innerHeight, top, inWindow));
  }, [inWindow]);

  // Measured before the first paint, so that a page is drawn once at its height, not twice.
  useLayoutEffect(() => {
    measure();
    window.addEventListener('resize', measure);
    const parent = ref.current?.parentElement;
    const observer = new ResizeObserver(measure);
    if (parent) observer.observe(parent);
    return () => {
      window.removeEventListener('resize', measure);
      observer.disconnect();
    };
  }, [measure]);

  return (
    <div
      ref={ref}
      role="region"
      aria-label={label}
      tabIndex={0}
      className="calvara-scroll-frame"
      data-bordered={bordered}
      data-sticky-column={stickyFirstColumn}
      data-in-window={inWindow}
      style={{ maxHeight }}
    >
      {children}
    </div>
  );
}
