// Loads core.wasm under node:wasi and calls its one entry point, the way the
// page does: JSON text in, {"ok": …} or {"error": …} text out. This is the
// only test code that touches wasm memory.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// TARVOLEN_CORE_WASM, else build/wasm/bin/core.wasm under the repository root.
export function coreWasmPath() {
  const fromEnv = process.env.TARVOLEN_CORE_WASM;
  if (fromEnv) return path.resolve(repoRoot, fromEnv);
  return path.join(repoRoot, 'build', 'wasm', 'bin', 'core.wasm');
}

export async function loadCore(wasmPath = coreWasmPath()) {
  const bytes = await readFile(wasmPath);
  const wasi = new WASI({ version: 'preview1', args: [], env: {} });
  const { instance } = await WebAssembly.instantiate(bytes, {
    wasi_snapshot_preview1: wasi.wasiImport,
  });
  wasi.initialize(instance);
  const { memory, core_alloc: alloc, core_free: free, core_call: call, core_call_bytes: callWithBytes } =
    instance.exports;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');

  function put(bytesToCopy) {
    const ptr = alloc(bytesToCopy.length);
    if (ptr === 0) throw new Error('core_alloc failed');
    // A fresh view every time: growing the memory detaches older ones.
    new Uint8Array(memory.buffer, ptr, bytesToCopy.length).set(bytesToCopy);
    return ptr;
  }

  // The reply text for a function name and an argument text, as the core
  // wrote it; with `fileBytes`, through the bytes entry, the file's bytes
  // copied into memory as they are.
  function callText(name, argsText, fileBytes = null) {
    const nameBytes = encoder.encode(name);
    const argsBytes = encoder.encode(argsText);
    const namePtr = put(nameBytes);
    const argsPtr = put(argsBytes);
    const filePtr = fileBytes === null ? 0 : put(fileBytes);
    let replyPtr = 0;
    try {
      replyPtr =
        fileBytes === null
          ? call(namePtr, nameBytes.length, argsPtr, argsBytes.length)
          : callWithBytes(namePtr, nameBytes.length, argsPtr, argsBytes.length, filePtr, fileBytes.length);
      if (replyPtr === 0) throw new Error('core_call returned no reply');
      const view = new DataView(memory.buffer);
      const length = view.getUint32(replyPtr, true);
      return decoder.decode(new Uint8Array(memory.buffer, replyPtr + 4, length));
    } finally {
      free(namePtr);
      free(argsPtr);
      if (filePtr !== 0) free(filePtr);
      if (replyPtr !== 0) free(replyPtr);
    }
  }

  return {
    callText,
    // The reply text of a function of a file's bytes, the bytes handed over raw.
    callBytesText(name, argsText, fileBytes) {
      return callText(name, argsText, fileBytes);
    },
    // Parsed reply: { ok: value } or { error: text }.
    call(name, args) {
      return JSON.parse(callText(name, JSON.stringify(args)));
    },
    memoryBytes() {
      return memory.buffer.byteLength;
    },
  };
}
