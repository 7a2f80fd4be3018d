// The view the user chose: shown at once from the root's own state, and written to the document (which
// keeps it as `settings.lastView`, saved like every setting) once the frame that shows it is drawn, so a
// switch pays for its new view alone and not for a change of the document in the same frame.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { actions } from '../core/actions';
import type { ViewKind } from '../core/document/document';
import { afterPaint, type Cancel } from '../core/scheduler';

// A hidden window draws no frames; the choice still reaches the document.
const FRAME_WAIT_MS = 100;

// `stored`: the document's view. Gives the view to show (the choice not yet written, else the stored one)
// and the way to choose one. A view that arrives from disk while no choice waits shows at once.
export function useViewChoice(stored: ViewKind): [ViewKind, (view: ViewKind) => void] {
  const [waiting, setWaiting] = useState<ViewKind | null>(null);
  const write = useRef<{ run: () => void; cancel: Cancel } | null>(null);
  const choose = useCallback((view: ViewKind) => {
    write.current?.cancel(); // of quick choices, only the newest is written
    setWaiting(view);
    const run = () => {
      write.current = null;
      actions.setLastView(view);
      setWaiting(null);
    };
    write.current = { run, cancel: afterPaint(run, FRAME_WAIT_MS) };
  }, []);
  // A root that goes (in tests) writes what was chosen before it.
  useEffect(() => () => write.current?.run(), []);
  return [waiting ?? stored, choose];
}
