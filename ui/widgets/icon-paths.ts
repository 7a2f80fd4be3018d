// The drawings shared by the SVG icons and their CSS-image forms (glyphs.tsx), as SVG markup.
export const iconMarkup = {
  folder:
    '<path d="M2 4.5A1.5 1.5 0 0 1 3.5 3H6l1.5 1.5h5A1.5 1.5 0 0 1 14 6v5.5a1.5 1.5 0 0 1-1.5 1.5h-9A1.5 1.5 0 0 1 2 11.5z"/>',
  chevronDown: '<path d="M4 6l4 4 4-4"/>',
  chevronRight: '<path d="M6 4l4 4-4 4"/>',
  // Six dots, as zero-length strokes.
  grip: '<path d="M6 3.5h.01M10 3.5h.01M6 8h.01M10 8h.01M6 12.5h.01M10 12.5h.01"/>',
  // Two arrows chasing each other round: the mark of a repeating task.
  repeat:
    '<path d="M2.5 7.5v-1A2.5 2.5 0 0 1 5 4h8.5M11 1.5 13.5 4 11 6.5M13.5 8.5v1A2.5 2.5 0 0 1 11 12H2.5M5 9.5 2.5 12 5 14.5"/>',
  task:
    '<rect width="16" height="16" rx="3" fill="#4BADE8"/>' +
    '<path d="M4.5 8.2l2.4 2.4 4.6-4.9" fill="none" stroke="#fff" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>',
  subtask:
    '<rect width="16" height="16" rx="3" fill="#4BADE8"/>' +
    '<rect x="3.5" y="3.5" width="5.5" height="5.5" rx="1" fill="none" stroke="#fff" stroke-width="1.5"/>' +
    '<rect x="7" y="7" width="5.5" height="5.5" rx="1" fill="#fff"/>',
  subtaskGlyph:
    '<rect x="1" y="1" width="6" height="6" rx="1" fill="none" stroke="currentColor" stroke-width="1.3"/>' +
    '<rect x="5" y="5" width="6" height="6" rx="1" fill="currentColor"/>',
};
