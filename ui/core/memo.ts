// Answers kept per record or per array: the document and its records are never changed in place, so an
// object seen before gives the same answer again, and the answer is looked up by identity. (What is carried
// from one state to the next over a change, such as the task index, keeps its own newest state instead.)

type Keep<A extends unknown[]> =
  // One answer per first argument, kept for as long as that object lives; other arguments are read on a miss.
  | { keep: 'each' }
  // The answer for the last arguments only, so nothing outlives the next change; `same` widens the match.
  | { keep: 'last'; same?: (before: A, now: A) => boolean };

export function memoByIdentity<K extends object, R extends unknown[], V>(
  compute: (key: K, ...rest: R) => V,
  options: { keep: 'each' },
): (key: K, ...rest: R) => V;
export function memoByIdentity<A extends unknown[], V>(
  compute: (...args: A) => V,
  options: { keep: 'last'; same?: (before: A, now: A) => boolean },
): (...args: A) => V;
export function memoByIdentity<A extends unknown[], V>(
  compute: (...args: A) => V,
  options: Keep<A>,
): (...args: A) => V {
  return options.keep === 'each' ? memoEach(compute) : memoLast(compute, options.same ?? sameArguments);
}

function memoEach<A extends unknown[], V>(compute: (...args: A) => V): (...args: A) => V {
  const answers = new WeakMap<object, V>();
  const lookUp = (key: object, miss: () => V): V => {
    let answer = answers.get(key);
    if (answer === undefined && !answers.has(key)) {
      answer = miss();
      answers.set(key, answer);
    }
    return answer as V;
  };
  // Most keys are task records read in loops over the whole tree: a one-argument function gathers no rest list.
  if (compute.length <= 1) {
    const single = compute as unknown as (key: object) => V;
    return ((key: object) => lookUp(key, () => single(key))) as unknown as (...args: A) => V;
  }
  return (...args: A) => lookUp(args[0] as object, () => compute(...args));
}

function memoLast<A extends unknown[], V>(compute: (...args: A) => V, same: (before: A, now: A) => boolean) {
  let last: { args: A; answer: V } | undefined;
  return (...args: A): V => {
    // The newest arguments are kept on a match too, so a widened match compares with the latest value.
    last = last && same(last.args, args) ? { args, answer: last.answer } : { args, answer: compute(...args) };
    return last.answer;
  };
}

function sameArguments(before: readonly unknown[], now: readonly unknown[]): boolean {
  return before.length === now.length && before.every((value, i) => Object.is(value, now[i]));
}
