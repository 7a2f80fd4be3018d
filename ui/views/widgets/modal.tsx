// A dialog over a backdrop.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { Icon } from './icons';

export interface ModalProps {
  title: string;
  onClose: () => void;
  width?: number;
  footer?: ComponentChildren;
  children?: ComponentChildren;
}

/**
 * A dialog over a backdrop. While open, Escape is caught on the window before anything else and closes
 * it; every open dialog listens at that same level, so one Escape closes all of them and the global
 * shortcuts never see the key.
 */
export function Modal({ title, onClose, width = 560, footer, children }: ModalProps) {
  const close = useRef(onClose);
  close.current = onClose;

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      // An open drop-down list or calendar inside the dialog closes first, on its own.
      if (event.target instanceof Element && event.target.closest('[data-own-escape]')) return;
      event.stopPropagation();
      close.current();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, []);

  // Only a press on the backdrop itself: a press inside the dialog released outside keeps it open.
  const onBackdropDown = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onClose();
  };

  return (
    <div class="modal-backdrop" onMouseDown={onBackdropDown}>
      <div class="modal" role="dialog" aria-modal="true" aria-label={title} style={{ width: `${width}px` }}>
        <div class="modal-header">
          <h2>{title}</h2>
          <button type="button" class="icon-btn" title="Fermer" onClick={onClose}><Icon.cross /></button>
        </div>
        <div class="modal-body">{children}</div>
        <div class="modal-footer">{footer}</div>
      </div>
    </div>
  );
}
