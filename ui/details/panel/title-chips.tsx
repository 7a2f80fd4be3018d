// What a new task's title says of its dates, importance and group, read as it is typed and shown as chips
// under the field; each chip's "×" keeps its word as plain text.
//
//   const capture = useTitleCapture(title);     // capture.read: the title without the words, the values
//   <input value={title} … /> <TitleChips capture={capture} />
import { useMemo, useState } from 'preact/hooks';
import { todayDate } from '../../core/dates';
import { captureTitle, keptWord, type TitleCapture } from '../../core/changes/title-capture';
import { useSelect } from '../../hooks/use-store';
import { Icon } from '../../widgets';

export interface Capture {
  read: TitleCapture;
  keep: (word: string) => void;
  // Forgets the kept words, for the next title typed in the same field.
  reset: () => void;
}

export function useTitleCapture(title: string): Capture {
  const groups = useSelect((d) => d.groups);
  const [kept, setKept] = useState<ReadonlySet<string>>(() => new Set());
  const read = useMemo(() => captureTitle(title, todayDate(), groups, kept), [title, groups, kept]);
  return {
    read,
    keep: (word) => setKept((current) => new Set(current).add(keptWord(word))),
    reset: () => setKept(new Set()),
  };
}

export function TitleChips({ capture }: { capture: Capture }) {
  const { chips } = capture.read;
  // Always there, so that a screen reader hears each chip as it appears.
  return (
    <div class="title-chips" aria-live="polite">
      {chips.map((chip, i) => (
        <span key={chip.kind} class="title-chip">
          {i > 0 && <span class="title-chip-sep"> · </span>}
          {chip.label}
          <button
            type="button"
            class="icon-btn small"
            title={`Garder « ${chip.word} » dans le titre`}
            aria-label={`Garder « ${chip.word} » dans le titre`}
            onClick={() => capture.keep(chip.word)}
          >
            <Icon.cross size={12} />
          </button>
        </span>
      ))}
    </div>
  );
}

interface CapturedValues {
  title: string;
  startDate: string | null;
  endDate: string | null;
  importance: number;
  groupId: string | null;
}

// The values a title's words give, over those of the form.
export function withCaptured<T extends CapturedValues>(values: T, read: TitleCapture): T {
  return {
    ...values,
    title: read.title,
    startDate: read.startDate ?? values.startDate,
    endDate: read.endDate ?? values.endDate,
    importance: read.importance ?? values.importance,
    groupId: read.groupId ?? values.groupId,
  };
}
