// Clicks on widgets inside a row, card or link do only their own job: the row never sees them.
export const stopPropagation = (event: Event): void => event.stopPropagation();
