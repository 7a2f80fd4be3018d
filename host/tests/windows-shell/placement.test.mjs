// The Windows shell's main window under Wine at the prefix's resolution (VELMORA_DPI, 96 unless told): scaled,
// no larger than the work area, centred. Run by scripts/with-wine-desktop.sh, at 96 and at 144 dpi.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { Program, programFolder } from './driver.mjs';

const dpi = Number(process.env.VELMORA_DPI ?? 96);

describe('the window at the prefix resolution', () => {
  test(`opens centred in the work area at ${dpi} dpi, scaled and no larger than the area`, async () => {
    const program = await Program.start(programFolder());
    try {
      await program.loaded();
      const window = await program.describe();
      assert.equal(window.dpi, dpi);
      const [left, top, right, bottom] = window.rect;
      const [areaLeft, areaTop, areaRight, areaBottom] = window.workArea;
      const width = Math.min(Math.round((1360 * dpi) / 96), areaRight - areaLeft);
      const height = Math.min(Math.round((840 * dpi) / 96), areaBottom - areaTop);
      assert.deepEqual([right - left, bottom - top], [width, height]);
      assert.ok(Math.abs(left - areaLeft - (areaRight - right)) <= 1, 'centred across');
      assert.ok(Math.abs(top - areaTop - (areaBottom - bottom)) <= 1, 'centred down');
      assert.equal(window.visible, true);
    } finally {
      await program.stop();
    }
  });
});
