// The empty-state panel.
import type { ComponentChildren } from 'preact';

// A panel with three bars, drawn in the theme's empty-state colours.
function EmptyDrawing() {
  return (
    <svg width="96" height="72" viewBox="0 0 96 72" aria-hidden="true">
      <rect x="8" y="10" width="80" height="54" rx="6" fill="var(--empty-1)" />
      <rect x="18" y="22" width="40" height="6" rx="3" fill="var(--empty-2)" />
      <rect x="18" y="34" width="60" height="6" rx="3" fill="var(--empty-3)" />
      <rect x="18" y="46" width="50" height="6" rx="3" fill="var(--empty-3)" />
    </svg>
  );
}

export function EmptyState({ title, children }: { title: string; children?: ComponentChildren }) {
  return (
    <div class="empty">
      <EmptyDrawing />
      <h2>{title}</h2>
      {children}
    </div>
  );
}
