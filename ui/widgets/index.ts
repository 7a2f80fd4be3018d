// The shared widgets, in one place for the views.
export { Icon, Logo, SubtaskGlyph, SubtaskIcon, TaskIcon, type IconName, type IconProps } from './icons';
export { Glyph, TypeIcon } from './glyphs';
export { STATUS_OPTIONS, StatusLozenge, StatusPicker } from './status';
export { IMPORTANCE_OPTIONS, ImportanceBadge, ImportancePicker } from './importance';
export { Listbox, type ListboxOption, type ListboxProps } from './listbox';
export { OpenFolderButton } from './open-folder-button';
export { DateChip, GroupTag, RepeatMark, SubtaskBadge, isOverdue } from './tags';
export { RepeatPicker, type RepeatPickerProps } from './repeat-picker';
export { Modal, type ModalProps } from './modal';
export { ConfirmDialog, type ConfirmDialogProps } from './confirm-dialog';
export { EmptyState } from './empty-state';
export { ToggleRow, type ToggleRowProps } from './toggle-row';
export { TruncationTooltip, tooltipFor, type TooltipState } from './truncation-tooltip';
export { stopPropagation } from './stop';
export { DateField, type DateFieldProps } from './date-field';
export { NO_GROUP, groupChoices } from './group-choices';
export { Quoted } from './quoted';
