// The journal toolbar's button that opens and closes one of its popover menus.
import type { ComponentChildren } from 'preact';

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
