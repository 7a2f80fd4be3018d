// Identifiers: six-digit hexadecimal task IDs, random UUIDs for groups, sessions and sub-sessions.

export function newUuid(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  // Pages served outside a secure context lack randomUUID; build the same version-4 form by hand.
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

// The first six hexadecimal digits of a version-4 UUID are all random.
export function newTaskId(used: ReadonlySet<string>): string {
  for (;;) {
    const id = newUuid().slice(0, 6).toUpperCase();
    if (!used.has(id)) return id;
  }
}
