// A yes/no question in a dialog.
import { Modal } from './modal';
import { Quoted } from './quoted';

export interface ConfirmDialogProps {
  title: string;
  message?: string;
  confirmLabel: string;
  cancelLabel?: string;
  danger?: boolean;
  // The button that has the focus on opening, so that Enter presses it.
  focus?: 'confirm' | 'cancel';
  onConfirm: () => void;
  onCancel: () => void;
}

// A yes/no question; the confirm button has the focus unless told otherwise, so Enter confirms. The caller closes it.
export function ConfirmDialog(props: ConfirmDialogProps) {
  const {
    title,
    message,
    confirmLabel,
    cancelLabel = 'Annuler',
    danger = false,
    focus = 'confirm',
    onConfirm,
    onCancel,
  } = props;
  return (
    <Modal
      title={title}
      onClose={onCancel}
      width={440}
      footer={
        <>
          <button
            type="button"
            class="btn btn-subtle"
            data-autofocus={focus === 'cancel' || undefined}
            onClick={onCancel}
          >
            {cancelLabel}
          </button>
          <button
            type="button"
            class={danger ? 'btn btn-danger' : 'btn btn-primary'}
            data-autofocus={focus === 'confirm' || undefined}
            onClick={onConfirm}
          >
            {confirmLabel}
          </button>
        </>
      }
    >
      {message !== undefined && (
        <p>
          <Quoted text={message} />
        </p>
      )}
    </Modal>
  );
}
