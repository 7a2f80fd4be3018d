// Text as UTF-8 can carry it. A JavaScript string may hold half of a UTF-16 surrogate pair (pasted text can);
// UTF-8 has no form for it, so each such half becomes U+FFFD. In a pattern with the "u" flag a surrogate only
// matches on its own, never as part of a pair.
const LONE_SURROGATE = /[\uD800-\uDFFF]/gu;

export function wellFormed(text: string): string {
  return text.replace(LONE_SURROGATE, '\uFFFD');
}
