// Set-up shared by the tests of dialogs that talk to the host: a fresh fake host and no reported error
// before each test, the rendered tree removed after it.
import { cleanup } from '@testing-library/preact';
import { afterEach, beforeEach } from 'vitest';
import type { FakeHost } from '../../core/host/fake-host';
import { setErrorHook } from '../../core/feedback';

// Registers the set-up; gives the error texts reported during the current test.
export function freshHostEachTest(host: FakeHost): string[] {
  const errors: string[] = [];
  beforeEach(() => {
    host.reset();
    errors.length = 0;
    setErrorHook((text) => errors.push(text));
  });
  afterEach(cleanup);
  return errors;
}
