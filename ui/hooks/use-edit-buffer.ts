// The text of a field edited in a local buffer, in step with the stored value it edits.
import type { RefObject } from 'preact';
import { useRef, useState } from 'preact/hooks';

// A buffer that starts from `stored` and takes it again whenever it changes (an undo, a redo, an edit made
// elsewhere), within the same render, except while `field` has focus: what the user is typing stays.
export function useEditBuffer(stored: string, field: RefObject<HTMLElement>): [string, (text: string) => void] {
  const storedRef = useRef(stored);
  const [slot, setSlot] = useState(() => ({ stored, text: stored }));
  storedRef.current = stored;
  if (slot.stored !== stored) {
    slot.stored = stored;
    if (!field.current || document.activeElement !== field.current) slot.text = stored;
  }
  const setText = (text: string) => {
    if (text !== slot.text) setSlot({ stored: storedRef.current, text });
  };
  return [slot.text, setText];
}
