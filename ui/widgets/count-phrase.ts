// "0 point", "1 point", "2 points": a number, a space and a French noun that takes an "s" above 1.
export function countPhrase(count: number, word: string): string {
  return `${count} ${word}${count > 1 ? 's' : ''}`;
}
