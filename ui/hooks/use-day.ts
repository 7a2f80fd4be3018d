// The day it is (core/today.ts), redrawing the component when it changes.
import { useSyncExternalStore } from 'preact/compat';
import { currentDay, subscribeDay } from '../core/today';

export function useDay(): string {
  return useSyncExternalStore(subscribeDay, currentDay);
}
