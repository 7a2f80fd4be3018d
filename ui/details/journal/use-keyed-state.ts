// A state hook that starts again when its key changes.
import { useRef, useState } from 'preact/hooks';

// State that starts again from `initial()` whenever `key` changes, within the same render (no frame
// is drawn with the old value). The journal keeps what it resets on a change of history this way.
export function useKeyedState<T>(key: unknown, initial: () => T): [T, (value: T) => void] {
  const keyRef = useRef(key);
  keyRef.current = key;
  const [slot, setSlot] = useState(() => ({ key, value: initial() }));
  if (slot.key !== key) {
    slot.key = key;
    slot.value = initial();
  }
  return [slot.value, (value: T) => setSlot({ key: keyRef.current, value })];
}
