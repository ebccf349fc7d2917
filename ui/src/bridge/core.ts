import type { CoreArgs, CoreFunctionName, CoreResult } from './core_functions';
import { decodeEnvelope, errorText, fail, type Result } from './result';
import { wasiImports } from './wasi';

// The core's functions, called synchronously from the page. Names, arguments and
// results are those of `CoreFunctions`.
export interface Core {
  call<N extends CoreFunctionName>(fn: N, args: CoreArgs<N>): Result<CoreResult<N>>;
}

interface CoreExports {
  memory: WebAssembly.Memory;
  core_alloc(n: number): number;
  core_free(p: number): void;
  core_call(namePtr: number, nameLen: number, argsPtr: number, argsLen: number): number;
  _initialize?: () => void;
}

const WASI_MODULE = 'wasi_snapshot_preview1';

// The page provides WASI functions only (the shim answers those it does not implement
// with "not supported"). Any other import is named in the load error: a stand-in
// answering 0 would let the core compute with a value nobody gave it.
export function unprovidedImport(module: WebAssembly.Module): string | null {
  const missing = WebAssembly.Module.imports(module).find(
    (imp) => imp.module !== WASI_MODULE || imp.kind !== 'function',
  );
  if (!missing) return null;
  return (
    `core.wasm needs the ${missing.kind} ${missing.module}.${missing.name}, which this page does not provide ` +
    '(the page and the core come from different builds).'
  );
}

// `exports` is read lazily: the shim needs the memory of the instance these imports
// go into.
function importsFor(module: WebAssembly.Module, exports: () => CoreExports): WebAssembly.Imports {
  const wasi = wasiImports(() => exports().memory);
  const table: Record<string, unknown> = {};
  for (const imp of WebAssembly.Module.imports(module)) table[imp.name] = wasi[imp.name];
  return { [WASI_MODULE]: table } as WebAssembly.Imports;
}

function ready(instance: WebAssembly.Instance): CoreExports {
  const exports = instance.exports as unknown as CoreExports;
  exports._initialize?.();
  return exports;
}

function instantiateSync(module: WebAssembly.Module): CoreExports {
  let exports: CoreExports | undefined;
  exports = ready(new WebAssembly.Instance(module, importsFor(module, () => exports!)));
  return exports;
}

// Browsers may refuse synchronous instantiation of a large module on the page's
// thread, so the page's instances are made asynchronously.
async function instantiateAsync(module: WebAssembly.Module): Promise<CoreExports> {
  let exports: CoreExports | undefined;
  exports = ready(await WebAssembly.instantiate(module, importsFor(module, () => exports!)));
  return exports;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

function callOnce(core: CoreExports, fn: string, argsJson: string): Result<unknown> {
  const name = encoder.encode(fn);
  const args = encoder.encode(argsJson);
  const namePtr = core.core_alloc(name.length);
  const argsPtr = core.core_alloc(args.length);
  try {
    // Views are made after each allocation: growing memory detaches older ones.
    new Uint8Array(core.memory.buffer, namePtr, name.length).set(name);
    new Uint8Array(core.memory.buffer, argsPtr, args.length).set(args);
    const reply = core.core_call(namePtr, name.length, argsPtr, args.length);
    if (reply === 0) return fail('The core ran out of memory.');
    const length = new DataView(core.memory.buffer).getUint32(reply, true);
    const text = decoder.decode(new Uint8Array(core.memory.buffer, reply + 4, length));
    core.core_free(reply);
    return decodeEnvelope(text);
  } finally {
    core.core_free(namePtr);
    core.core_free(argsPtr);
  }
}

const RESTARTING = 'The planning core is restarting; try again in a moment.';

// Wraps a compiled module. A trap (an abort inside the core) leaves the instance in an
// unknown state, so it is discarded and the next call gets a fresh one: made at once
// where the engine allows it, otherwise in the background while calls answer RESTARTING.
export function coreFromModule(module: WebAssembly.Module, first?: CoreExports): Core {
  const unprovided = unprovidedImport(module);
  if (unprovided) return unavailableCore(unprovided);
  let current = first;
  let restarting: Promise<void> | undefined;
  const fresh = (): CoreExports | undefined => {
    try {
      return instantiateSync(module);
    } catch {
      restarting ??= instantiateAsync(module).then(
        (exports) => {
          current = exports;
          restarting = undefined;
        },
        () => {
          restarting = undefined;
        },
      );
      return undefined;
    }
  };
  return {
    call(fn, args) {
      current ??= fresh();
      if (!current) return fail(RESTARTING);
      try {
        return callOnce(current, fn, JSON.stringify(args)) as Result<never>;
      } catch (e) {
        current = undefined;
        return fail(`The core failed in ${fn}: ${errorText(e)}`);
      }
    },
  };
}

// Qt WebEngine 6.4 does not let fetch() read custom schemes (app://), but
// XMLHttpRequest can; the dev server's page uses fetch.
function xhrBytes(url: string): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', url);
    request.responseType = 'arraybuffer';
    request.onload = () =>
      request.status === 200 || request.status === 0
        ? resolve(request.response as ArrayBuffer)
        : reject(new Error(`core.wasm could not be loaded (${request.status}).`));
    request.onerror = () => reject(new Error('core.wasm could not be loaded.'));
    request.send();
  });
}

async function moduleBytes(url: string, fetchFn: typeof fetch): Promise<ArrayBuffer> {
  if (!/^https?:/.test(url)) return xhrBytes(url);
  const response = await fetchFn(url);
  if (!response.ok) throw new Error(`core.wasm could not be loaded (${response.status}).`);
  return response.arrayBuffer();
}

export async function loadCore(url: string, fetchFn: typeof fetch = fetch.bind(globalThis)): Promise<Core> {
  const module = await WebAssembly.compile(await moduleBytes(url, fetchFn));
  const unprovided = unprovidedImport(module);
  if (unprovided) throw new Error(unprovided);
  return coreFromModule(module, await instantiateAsync(module));
}

// Stands in when the module could not be loaded: every call answers the load error.
export function unavailableCore(reason: string): Core {
  return { call: () => fail(reason) };
}
