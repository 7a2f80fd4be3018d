// The page's JavaScript heap in the real program, as WebKitGTK's JavaScriptCore counts it: the live size
// that a full collection leaves, as Chromium's figure is read after one. The web process gives no gc() to
// the page, so the measure comes from the engine's own log, through its environment variables:
// JSC_logGC=1 prints each collection and the heap size after it ("=> 37123kb, p=… END]") on the program's
// standard error; JSC_useGenerationalGC=0 makes every collection a full one, so that the page provokes one
// at a defined moment by allocating short-lived garbage until the log shows it ended. Only the memory runs
// set them (they are fresh starts of their own, untimed), never the user's program.
//
// Why not the web process's unique memory: the engine keeps freed pages and hands them back when it
// likes, so that even read just after full collections, the same 100 changes gave from -239 to +268 MB
// at 10,000 tasks (ui/bench/program-bench.ts), where this heap gave +0.6 to +1.6.
export const JS_HEAP_ENV = { JSC_logGC: '1', JSC_useGenerationalGC: '0' };

// "[GC<0x7f…>: … => 21517kb, p=3.06ms (max 3.06ms), cycle 9.39ms END]", the end of one collection.
const collectionEnd = /^\[GC<(0x[0-9a-f]+)>: .*=> (\d+)kb, p=.* END\]$/;

// 16 MB of arrays per call that nothing keeps: only the one being filled (64 kB) is alive when a
// collection comes, so it adds no more than that to the reading.
const allocateGarbage = `let last; for (let i = 0; i < 256; i++) last = new Array(8192).fill(i); return last.length;`;

interface Collection {
  heap: string; // the heap's address: every process of the program logs its own heaps' collections
  mb: number;
}

export class JsHeapLog {
  private read = 0; // chunks of the output already parsed
  private partial = ''; // a line not yet ended
  private readonly collections: Collection[] = [];

  constructor(private readonly output: readonly string[]) {}

  // Provokes a full collection of the page's heap and gives the size it left, in MB. The page's heap is the
  // largest one the log names: it holds the document, the others less than a megabyte.
  async collect(evaluate: (body: string) => Promise<unknown>, timeoutMs = 60_000): Promise<number> {
    this.parse();
    const seen = this.collections.length;
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      await evaluate(allocateGarbage);
      this.parse();
      const page = this.pageHeap();
      const done = this.collections.slice(seen).filter((c) => c.heap === page);
      if (done.length) return done[done.length - 1].mb;
    }
    process.stderr.write(`no collection of the page's heap logged in ${timeoutMs} ms: is JSC_logGC read?\n`);
    return NaN;
  }

  private pageHeap(): string | undefined {
    let largest: Collection | undefined;
    for (const c of this.collections) if (!largest || c.mb > largest.mb) largest = c;
    return largest?.heap;
  }

  private parse(): void {
    const text = this.partial + this.output.slice(this.read).join('');
    this.read = this.output.length;
    const lines = text.split('\n');
    this.partial = lines.pop() ?? '';
    for (const line of lines) {
      const end = collectionEnd.exec(line);
      if (end) this.collections.push({ heap: end[1], mb: Number(end[2]) / 1024 });
    }
  }
}
