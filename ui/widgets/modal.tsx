// A dialog over a backdrop.
import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { cycleTab, useModalFocus } from '../keyboard/modal-focus';
import { Icon } from './icons';
import { Quoted } from './quoted';

export interface ModalProps {
  title: string;
  onClose: () => void;
  // Escape and a press on the backdrop; the close button and the dialog's own buttons use `onClose`.
  onDismiss?: () => void;
  width?: number;
  // A body of text long enough to scroll: it takes a Tab stop of its own, so the arrow keys scroll it.
  readingBody?: boolean;
  // Escape inside this dialog closes it alone, not the dialogs under it.
  ownEscape?: boolean;
  footer?: ComponentChildren;
  children?: ComponentChildren;
}

// A dialog over a backdrop. While open, Escape is caught on the window before anything else and closes
// it; every open dialog listens at that same level, so one Escape closes all of them and the global
// shortcuts never see the key. The dialog holds the focus while open (see modal-focus).
export function Modal(props: ModalProps) {
  const { title, onClose, onDismiss, width = 560, readingBody = false, ownEscape = false, footer, children } = props;
  const dismiss = useRef(onDismiss ?? onClose);
  dismiss.current = onDismiss ?? onClose;
  const backdrop = useRef<HTMLDivElement>(null);
  const dialog = useRef<HTMLDivElement>(null);
  useModalFocus(backdrop, dialog);

  // Listening from the drawing on (not after the next paint): the dialog has the focus at once, so a
  // quick Escape must already be its own.
  useLayoutEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      // An open drop-down list or calendar inside the dialog closes first, on its own; so does a dialog
      // above this one that keeps its Escape to itself.
      const own = event.target instanceof Element ? event.target.closest('[data-own-escape]') : null;
      if (own && own !== dialog.current) return;
      event.stopPropagation();
      dismiss.current();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, []);

  // Only a press on the backdrop itself: a press inside the dialog released outside keeps it open.
  const onBackdropDown = (event: MouseEvent) => {
    if (event.target === event.currentTarget) dismiss.current();
  };

  return (
    <div class="modal-backdrop" ref={backdrop} onMouseDown={onBackdropDown}>
      <div
        class="modal"
        ref={dialog}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        data-own-escape={ownEscape || undefined}
        style={{ width: `${width}px` }}
        onKeyDown={(event) => cycleTab(event, dialog.current!)}
      >
        <div class="modal-header">
          <h2>
            <Quoted text={title} />
          </h2>
          <button type="button" class="icon-btn" title="Fermer" onClick={onClose}>
            <Icon.cross />
          </button>
        </div>
        <div class="modal-body" tabIndex={readingBody ? 0 : undefined}>
          {children}
        </div>
        <div class="modal-footer">{footer}</div>
      </div>
    </div>
  );
}
