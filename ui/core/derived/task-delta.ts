// The difference between two task arrays as a short edit script, by record identity: runs of records
// taken from the first array, records of its own, records of the first left out. Changes build the
// next array from the previous one and share every record they do not rebuild, so the script of a
// change holds only the records it touched.
import type { Task } from '../document/document';

// `steps`: a positive n takes the next n records of the base, a negative n skips the next n of them,
// 0 takes the next record of `records`. `whole` stands for the target itself when a script would be
// longer than the array.
export type TaskDelta =
  { kind: 'script'; steps: number[]; records: Task[]; length: number } | { kind: 'whole'; tasks: readonly Task[] };

// Above this share of rebuilt records the target is kept whole.
const WHOLE_SHARE = 0.5;

// The difference found by walking both arrays (none to walk when they are the same array).
export function diffTasks(base: readonly Task[], target: readonly Task[]): TaskDelta {
  if (base === target)
    return { kind: 'script', steps: base.length > 0 ? [base.length] : [], records: [], length: base.length };
  const steps: number[] = [];
  const records: Task[] = [];
  const limit = Math.max(16, target.length * WHOLE_SHARE);
  const push = (step: number) => {
    const last = steps.length - 1;
    if (step !== 0 && last >= 0 && Math.sign(steps[last]) === Math.sign(step)) steps[last] += step;
    else steps.push(step);
  };
  let i = 0;
  for (let j = 0; j < target.length;) {
    const wanted = target[j];
    const here = i < base.length ? base[i] : undefined;
    if (here === wanted) {
      push(1);
      i++;
      j++;
      continue;
    }
    if (here !== undefined && here.id !== wanted.id && base.length - i > target.length - j) {
      push(-1); // more of the base is left than of the target: this record was removed
      i++;
      continue;
    }
    if (here !== undefined && here.id === wanted.id) {
      push(-1); // the same task, rebuilt
      i++;
    }
    push(0);
    records.push(wanted);
    j++;
    if (records.length > limit) return { kind: 'whole', tasks: target };
  }
  if (i < base.length) push(i - base.length);
  return { kind: 'script', steps, records, length: target.length };
}

// What `diffTasks(base, target)` gives when the two arrays have the same length and differ only at
// `places` (ascending), each holding a record of the same task rebuilt: made from the places alone, so a
// change to a few tasks costs those tasks and not a pass over the arrays.
export function rebuiltAt(base: readonly Task[], target: readonly Task[], places: readonly number[]): TaskDelta {
  if (places.length > Math.max(16, target.length * WHOLE_SHARE)) return { kind: 'whole', tasks: target };
  const steps: number[] = [];
  const records: Task[] = [];
  let taken = 0;
  for (const at of places) {
    if (at > taken) steps.push(at - taken);
    steps.push(-1, 0);
    records.push(target[at]);
    taken = at + 1;
  }
  if (base.length > taken) steps.push(base.length - taken);
  return { kind: 'script', steps, records, length: target.length };
}

// A script that makes `base` again from the target `delta` made of it, as `diffTasks(target, base)` would
// (the same script where the change only rebuilt records), at the cost of the change and not of a pass
// over the arrays.
export function reversedDelta(base: readonly Task[], delta: TaskDelta): TaskDelta {
  if (delta.kind === 'whole') return diffTasks(delta.tasks, base);
  const steps: number[] = [];
  const records: Task[] = [];
  const limit = Math.max(16, base.length * WHOLE_SHARE);
  let i = 0;
  for (let k = 0; k < delta.steps.length; k++) {
    const step = delta.steps[k];
    if (step > 0) {
      steps.push(step);
      i += step;
    } else if (step === -1 && delta.steps[k + 1] === 0) {
      // A record rebuilt in place is rebuilt back, written as a walk of the arrays writes it, so that
      // `rebuiltRecords` knows the reversed change for what it is.
      steps.push(-1, 0);
      records.push(base[i++]);
      k++;
    } else if (step < 0) {
      // Records of the base left out by the change come back as records of the reversed script's own.
      for (let n = 0; n < -step; n++) {
        steps.push(0);
        records.push(base[i++]);
      }
      if (records.length > limit) return { kind: 'whole', tasks: base };
    } else {
      const last = steps.length - 1;
      if (last >= 0 && steps[last] < 0) steps[last]--;
      else steps.push(-1);
    }
  }
  return { kind: 'script', steps, records, length: base.length };
}

// The target array again, from the base the script was made against.
// Arrays are never changed in place, so the base or the kept target is handed back as it is.
export function applyDelta(base: readonly Task[], delta: TaskDelta): Task[] {
  if (delta.kind === 'whole') return delta.tasks as Task[];
  const { steps, records, length } = delta;
  if (steps.length === 1 && steps[0] === base.length && length === base.length) return base as Task[];
  const out = new Array<Task>(length);
  let i = 0;
  let j = 0;
  let r = 0;
  for (const step of steps) {
    if (step > 0) {
      for (let n = 0; n < step; n++) out[j++] = base[i++];
    } else if (step < 0) {
      i -= step;
    } else {
      out[j++] = records[r++];
    }
  }
  return out;
}

export interface RebuiltRecord {
  before: Task;
  after: Task;
  at: number; // its place in both arrays
}

// The records a change rebuilt in place; null when it also added, removed or moved some.
export function rebuiltRecords(delta: TaskDelta, base: readonly Task[]): RebuiltRecord[] | null {
  if (delta.kind === 'whole' || delta.length !== base.length) return null;
  const { steps, records } = delta;
  const rebuilt: RebuiltRecord[] = [];
  let i = 0;
  for (let k = 0; k < steps.length; k++) {
    const step = steps[k];
    if (step > 0) {
      i += step;
      continue;
    }
    // A rebuilt record is one skip of the base followed by one record of the target's own, same task.
    const after = records[rebuilt.length];
    if (step !== -1 || steps[k + 1] !== 0 || after.id !== base[i].id) return null;
    rebuilt.push({ before: base[i], after, at: i });
    i++;
    k++;
  }
  return rebuilt;
}
