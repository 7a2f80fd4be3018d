// French guillemets stand apart from their words by a space, where a line could break. The text is kept
// as it is; the guillemet and its word are drawn unbreakable together.
import { Fragment } from 'preact';

// "« word", "word »" (with what ends the sentence after it), or a one-word quote "« word »." whole.
const BOUND = /«\s\S+(?:\s»\S*)?|\S+\s»(?:\s[?!:;])?\S*/g;

export function quotedParts(text: string): { text: string; bound: boolean }[] {
  const parts: { text: string; bound: boolean }[] = [];
  let at = 0;
  for (const match of text.matchAll(BOUND)) {
    if (match.index > at) parts.push({ text: text.slice(at, match.index), bound: false });
    parts.push({ text: match[0], bound: true });
    at = match.index + match[0].length;
  }
  if (at < text.length) parts.push({ text: text.slice(at), bound: false });
  return parts;
}

export function Quoted({ text }: { text: string }) {
  if (!text.includes('«') && !text.includes('»')) return <>{text}</>;
  return (
    <>
      {quotedParts(text).map((part, i) =>
        part.bound ? (
          <span key={i} class="keep-together">
            {part.text}
          </span>
        ) : (
          <Fragment key={i}>{part.text}</Fragment>
        ),
      )}
    </>
  );
}
