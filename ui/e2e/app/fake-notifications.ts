// The stand-in notification service (fake-notifications.py) on the private session bus: what the program sends
// it, and the user opening a notice or choosing one of its actions.
import { sleep } from './program';
import { type StandInMessage, StandInService } from './stand-in-service';

export interface Notice {
  id: number;
  app: string;
  summary: string;
  body: string;
  actions: string[];
  replaces: number;
  hints: Record<string, string>;
}

type Message = StandInMessage & Partial<Notice>;

export class FakeNotifications {
  readonly notices: Notice[] = [];
  readonly closed: number[] = []; // the ids of the notices the program took away
  private service!: StandInService<Message>;

  static async start(): Promise<FakeNotifications> {
    const fake = new FakeNotifications();
    fake.service = await StandInService.start<Message>('fake-notifications.py', 'the notification service', {
      taken: (message) => fake.record(message),
    });
    return fake;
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
    await this.service.request({ op: 'invoke', id, action });
  }

  stop(): Promise<void> {
    return this.service.stop();
  }

  private record(message: Message): boolean {
    if (message.event === 'notified') this.notices.push(message as Notice);
    else if (message.event === 'closed') this.closed.push(message.id!);
    else return false;
    return true;
  }
}
