// The work recorded about a task, as a link to its history in the sessions journal.
import { Icon } from '../../widgets';
import { sessionCountLabel, sessionHint } from '../../widgets/task-texts';

export interface SessionsLinkProps {
  count: number;
  isSubtask: boolean;
  onOpen: () => void;
}

export function SessionsLink({ count, isSubtask, onOpen }: SessionsLinkProps) {
  return (
    <button type="button" class="sessions-link" onClick={onOpen}>
      <Icon.clock />
      <span>{sessionCountLabel(count, isSubtask)}</span>
      <span class="spacer" />
      <span class="muted small">{sessionHint(count)}</span>
      <Icon.chevronRight size={14} />
    </button>
  );
}
