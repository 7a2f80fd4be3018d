// The stand-in notification service (fake-notifications.py) on the private session bus: what the program sends
// it, and the user opening a notice or choosing one of its actions.
import { type ChildProcess, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { sleep } from './program';

export interface Notice {
  id: number;
  app: string;
  summary: string;
  body: string;
  actions: string[];
  replaces: number;
  hints: Record<string, string>;
}

type Message = { event?: string; reply?: unknown; error?: string } & Partial<Notice>;

export class FakeNotifications {
  readonly notices: Notice[] = [];
  readonly closed: number[] = []; // the ids of the notices the program took away
  private readonly messages: Message[] = [];
  private constructor(private readonly child: ChildProcess) {
    createInterface({ input: child.stdout! }).on('line', (line) => {
      const message = JSON.parse(line) as Message;
      if (message.event === 'notified') this.notices.push(message as Notice);
      else if (message.event === 'closed') this.closed.push(message.id!);
      else this.messages.push(message);
    });
  }

  static async start(): Promise<FakeNotifications> {
    const script = fileURLToPath(new URL('./fake-notifications.py', import.meta.url));
    const service = new FakeNotifications(spawn('/usr/bin/python3', [script], { stdio: ['pipe', 'pipe', 'inherit'] }));
    await service.next((message) => message.event === 'ready', 'the service name');
    return service;
  }

  // Waits for the `count`-th notice.
  async notice(count = 1, timeoutMs = 30_000): Promise<Notice> {
    const deadline = Date.now() + timeoutMs;
    while (this.notices.length < count) {
      if (Date.now() > deadline) throw new Error(`no notice ${count} came`);
      await sleep(100);
    }
    return this.notices[count - 1];
  }

  // The user opens the notice ("default") or chooses one of its actions.
  async invoke(id: number, action: string): Promise<void> {
    this.child.stdin!.write(JSON.stringify({ op: 'invoke', id, action }) + '\n');
    const answer = await this.next((message) => 'reply' in message || 'error' in message, 'an answer');
    if (answer.error) throw new Error(answer.error);
  }

  async stop(): Promise<void> {
    this.child.stdin!.end();
    this.child.kill('SIGTERM');
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve(null) : this.child.once('exit', resolve)));
  }

  private async next(matches: (message: Message) => boolean, what: string, timeoutMs = 20_000): Promise<Message> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const index = this.messages.findIndex(matches);
      if (index >= 0) return this.messages.splice(index, 1)[0];
      if (Date.now() > deadline) throw new Error(`the notification service gave no ${what}`);
      await sleep(100);
    }
  }
}
