// A stand-in desktop service (one of the Python scripts beside this file) on the private session bus. It speaks
// one JSON object per line: events and answers on its stdout, requests on its stdin.
import { type ChildProcess, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export type StandInMessage = { event?: string; reply?: unknown; error?: string };

export class StandInService<Message extends StandInMessage> {
  private readonly messages: Message[] = [];
  private readonly waiters: Array<() => void> = [];
  private constructor(
    private readonly child: ChildProcess,
    private readonly name: string,
    taken: (message: Message) => boolean,
  ) {
    createInterface({ input: child.stdout! }).on('line', (line) => {
      const message = JSON.parse(line) as Message;
      if (taken(message)) return;
      this.messages.push(message);
      this.waiters.splice(0).forEach((wake) => wake());
    });
  }

  // Starts `script` and waits until it owns its bus name. Messages `taken` consumes are not kept for `next`.
  static async start<Message extends StandInMessage>(
    script: string,
    name: string,
    { args = [], taken = () => false }: { args?: string[]; taken?: (message: Message) => boolean } = {},
  ): Promise<StandInService<Message>> {
    const path = fileURLToPath(new URL(`./${script}`, import.meta.url));
    const child = spawn('/usr/bin/python3', [path, ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
    const service = new StandInService<Message>(child, name, taken);
    await service.next((message) => message.event === 'ready');
    return service;
  }

  async request(request: Record<string, unknown>): Promise<unknown> {
    this.child.stdin!.write(JSON.stringify(request) + '\n');
    const answer = await this.next((message) => 'reply' in message || 'error' in message);
    if (answer.error) throw new Error(answer.error);
    return answer.reply;
  }

  // Takes the first unread message that matches.
  async next(matches: (message: Message) => boolean, timeoutMs = 20_000): Promise<Message> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const index = this.messages.findIndex(matches);
      if (index >= 0) return this.messages.splice(index, 1)[0];
      if (Date.now() > deadline) throw new Error(`${this.name} got no such message`);
      await new Promise<void>((wake) => {
        this.waiters.push(wake);
        setTimeout(wake, 200);
      });
    }
  }

  async stop(): Promise<void> {
    this.child.stdin!.end();
    this.child.kill('SIGTERM');
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve(null) : this.child.once('exit', resolve)));
  }
}
