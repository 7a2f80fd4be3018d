// The journal toolbar's button that opens and closes one of its popover menus, and the popover itself.
import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import { useFocusLeftWhenClosed } from '../../widgets/kept-popup';

export interface MenuToggleProps {
  open: boolean;
  onToggle: () => void;
  children: ComponentChildren;
}

export function MenuToggle({ open, onToggle, children }: MenuToggleProps) {
  return (
    <button
      type="button"
      class={open ? 'btn btn-default active' : 'btn btn-default'}
      aria-haspopup="dialog"
      aria-expanded={open}
      onClick={onToggle}
    >
      {children}
    </button>
  );
}

export interface MenuPopoverProps {
  open: boolean;
  label: string;
  class?: string; // classes beside `popover`
  children: ComponentChildren;
}

// A menu kept built once opened (widgets/kept-popup.ts): closed, it is hidden, inert (no focus, out of the
// accessibility tree) and has no dialog role.
export function MenuPopover({ open, label, class: extra, children }: MenuPopoverProps) {
  const box = useRef<HTMLDivElement>(null);
  useFocusLeftWhenClosed(box, open);
  return (
    <div
      ref={box}
      class={['popover', extra, !open && 'closed'].filter(Boolean).join(' ')}
      role={open ? 'dialog' : undefined}
      aria-label={open ? label : undefined}
      inert={!open}
    >
      {children}
    </div>
  );
}
