// The few WASI calls a reactor-model core makes, answered inside the page. The core
// reads no files and writes only diagnostics, so everything else answers "not supported".
const ENOSYS = 52;
const EBADF = 8;

export class WasiExit extends Error {
  constructor(readonly code: number) {
    super(`The core exited with code ${code}.`);
  }
}

type Memory = () => WebAssembly.Memory;

export function wasiImports(memory: Memory): Record<string, (...a: never[]) => unknown> {
  const view = () => new DataView(memory().buffer);
  const zeroPair = (countPtr: number, sizePtr: number) => {
    view().setUint32(countPtr, 0, true);
    view().setUint32(sizePtr, 0, true);
    return 0;
  };
  const implemented: Record<string, (...a: never[]) => unknown> = {
    args_sizes_get: zeroPair,
    environ_sizes_get: zeroPair,
    args_get: () => 0,
    environ_get: () => 0,
    clock_time_get: (_id: number, _precision: bigint, outPtr: number) => {
      view().setBigUint64(outPtr, BigInt(Date.now()) * 1_000_000n, true);
      return 0;
    },
    random_get: (ptr: number, len: number) => {
      const bytes = new Uint8Array(memory().buffer, ptr, len);
      for (let i = 0; i < len; i += 65536) crypto.getRandomValues(bytes.subarray(i, Math.min(len, i + 65536)));
      return 0;
    },
    fd_write: (fd: number, iovs: number, iovsLen: number, writtenPtr: number) => {
      if (fd !== 1 && fd !== 2) return EBADF;
      const v = view();
      let text = '';
      let written = 0;
      const decoder = new TextDecoder();
      for (let i = 0; i < iovsLen; i++) {
        const ptr = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        text += decoder.decode(new Uint8Array(memory().buffer, ptr, len));
        written += len;
      }
      (fd === 1 ? console.log : console.error)(text.replace(/\n$/, ''));
      v.setUint32(writtenPtr, written, true);
      return 0;
    },
    sched_yield: () => 0,
    proc_exit: (code: number) => {
      throw new WasiExit(code);
    },
  };
  return new Proxy(implemented, {
    get: (target, name: string) => target[name] ?? (() => ENOSYS),
  });
}
