// What is derived from the tasks and kept across changes is made two ways that must agree: from nothing,
// and carried from the last state over the change since, which is what runs. The model tests hold the
// carried value against the one made from nothing after random runs of actions.
export interface Derivation<Input, Value> {
  name: string;
  fromNothing(input: Input): Value;
  carried(input: Input): Value;
}
