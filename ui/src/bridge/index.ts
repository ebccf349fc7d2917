import { loadCore, unavailableCore, type Core } from './core';
import { createHost, type Host } from './host';
import { httpTransport } from './http_transport';
import { createPlatform, type Platform } from './platform';
import { connectQt, qtAvailable } from './qt_transport';
import { errorText } from './result';

export type { Core } from './core';
export type {
  CoreArgs,
  CoreFunctionName,
  CoreFunctions,
  CoreResult,
  MethodIndex,
  ShownReleaseEntry,
  TextSegment,
  WeekDay,
  WeekView,
} from './core_functions';
export type {
  CommandName,
  FetchReport,
  FilesStatus,
  GarminStatus,
  Host,
  HostCommands,
  Settings,
  SnapshotReport,
  SyncReport,
} from './host';
export { isCommandName } from './host';
export type * from './records';
export type { Platform } from './platform';
export { ok, fail, type Result } from './result';
export { base64FromBytes, bytesFromBase64, type Base64Text } from './base64';

// The three faces the rest of the page uses; nothing outside this folder touches Qt,
// HTTP or wasm.
export interface Bridge {
  host: Host;
  core: Core;
  platform: Platform;
}

export async function connectBridge(): Promise<Bridge> {
  const transport = qtAvailable()
    ? await connectQt()
    : httpTransport(new URLSearchParams(location.search).get('secret') ?? '');
  let core: Core;
  try {
    core = await loadCore(new URL('core.wasm', document.baseURI).href);
  } catch (e) {
    core = unavailableCore(`The planning core could not be loaded: ${errorText(e)}`);
  }
  return { host: createHost(transport), core, platform: createPlatform(transport) };
}
