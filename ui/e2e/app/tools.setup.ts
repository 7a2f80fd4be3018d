// Before any test of the real program: every tool they call is there, or the run stops here naming the missing.
import { APP_TEST_TOOLS, requirePythonBindings, requireTools } from '../harness/tools';

export default function checkTools(): void {
  requireTools(Object.keys(APP_TEST_TOOLS));
  requirePythonBindings();
}
