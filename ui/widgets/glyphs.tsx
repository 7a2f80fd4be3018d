// Icons drawn by CSS: one empty element each, whose picture is an SVG image the engine rasterises once
// per size and reuses, instead of an SVG tree built, styled and painted for every row and card.
// Line glyphs are masks filled with the text colour, so they follow the theme and hover colours as
// the inline icons do; the task-type squares are plain pictures.
import { iconMarkup } from './icon-paths';

type GlyphName = 'folder' | 'chevronDown' | 'chevronRight' | 'grip' | 'subtaskGlyph' | 'repeat';

const line = (width = 1.6) =>
  `fill="none" stroke="#000" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round"`;
const image = (viewBox: number, attributes: string, body: string) =>
  `url("data:image/svg+xml,${encodeURIComponent(
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${viewBox} ${viewBox}" ${attributes}>${body}</svg>`,
  )}")`;

const glyphImages: Record<GlyphName, string> = {
  folder: image(16, line(), iconMarkup.folder),
  chevronDown: image(16, line(), iconMarkup.chevronDown),
  chevronRight: image(16, line(), iconMarkup.chevronRight),
  grip: image(16, line(2.4), iconMarkup.grip),
  subtaskGlyph: image(12, '', iconMarkup.subtaskGlyph.replaceAll('currentColor', '#000')),
  repeat: image(16, line(), iconMarkup.repeat),
};

function glyphRules(): string {
  const masks = Object.entries(glyphImages).map(
    ([name, url]) => `.glyph-${name} { -webkit-mask-image: ${url}; mask-image: ${url}; }`,
  );
  return [
    '.glyph, .type-icon { display: inline-block; flex: none; width: 16px; height: 16px; }',
    '.glyph { background-color: currentColor; -webkit-mask-size: 100% 100%; mask-size: 100% 100%;' +
      ' -webkit-mask-repeat: no-repeat; mask-repeat: no-repeat; }',
    ...masks,
    `.type-icon-task { background: ${image(16, '', iconMarkup.task)} 0 0 / 100% 100% no-repeat; }`,
    `.type-icon-subtask { background: ${image(16, '', iconMarkup.subtask)} 0 0 / 100% 100% no-repeat; }`,
  ].join('\n');
}

// Once per page, before the first drawing.
if (typeof document !== 'undefined') {
  const style = document.createElement('style');
  style.dataset.glyphs = '';
  style.textContent = glyphRules();
  document.head.append(style);
}

// A size other than the default 16 px is the element's own.
const sized = (size: number) => (size === 16 ? undefined : `width:${size}px;height:${size}px`);

export function Glyph({ name, size = 16 }: { name: GlyphName; size?: number }) {
  return <span class={`glyph glyph-${name}`} style={sized(size)} aria-hidden="true" />;
}

// The task-type square of a row, card or label: the same picture and name as the SVG icon.
export function TypeIcon({ sub, size = 16 }: { sub: boolean; size?: number }) {
  return sub ? (
    <span class="type-icon type-icon-subtask" style={sized(size)} role="img" aria-label="Sous-tâche" />
  ) : (
    <span class="type-icon type-icon-task" style={sized(size)} role="img" aria-label="Tâche" />
  );
}
