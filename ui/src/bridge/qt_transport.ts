import { decodeValue, fail, type Result } from './result';
import type { Transport } from './transport';

// The one object the app publishes on its web channel.
interface QtBridgeObject {
  call(requestId: string, name: string, argsJson: string): void;
  platform(requestId: string, op: string, argsJson: string): void;
  commandDone: { connect(cb: (requestId: string, ok: boolean, payload: string) => void): void };
  platformDone: { connect(cb: (requestId: string, ok: boolean, payload: string) => void): void };
}

interface QtGlobals {
  qt?: { webChannelTransport?: unknown };
  QWebChannel?: new (transport: unknown, ready: (channel: { objects: Record<string, unknown> }) => void) => unknown;
}

export function qtAvailable(): boolean {
  const g = globalThis as unknown as QtGlobals;
  return Boolean(g.qt?.webChannelTransport && g.QWebChannel);
}

type Pending = Map<string, (r: Result<unknown>) => void>;

function settle(pending: Pending, requestId: string, ok: boolean, payload: string) {
  const resolve = pending.get(requestId);
  if (!resolve) return;
  pending.delete(requestId);
  resolve(ok ? decodeValue(payload) : fail(payload));
}

export function connectQt(): Promise<Transport> {
  const g = globalThis as unknown as QtGlobals;
  return new Promise((resolve, reject) => {
    if (!g.qt?.webChannelTransport || !g.QWebChannel) {
      reject(new Error('The app bridge is not available.'));
      return;
    }
    new g.QWebChannel(g.qt.webChannelTransport, (channel) => {
      const bridge = channel.objects.bridge as QtBridgeObject | undefined;
      if (!bridge) {
        reject(new Error('The app bridge is not available.'));
        return;
      }
      const commands: Pending = new Map();
      const platformCalls: Pending = new Map();
      bridge.commandDone.connect((id, ok, payload) => settle(commands, id, ok, payload));
      bridge.platformDone.connect((id, ok, payload) => settle(platformCalls, id, ok, payload));
      let next = 0;
      const send = (pending: Pending, fire: (id: string) => void) =>
        new Promise<Result<unknown>>((done) => {
          const id = String(++next);
          pending.set(id, done);
          fire(id);
        });
      resolve({
        command: (name, argsJson) => send(commands, (id) => bridge.call(id, name, argsJson)),
        platform: (op, argsJson) => send(platformCalls, (id) => bridge.platform(id, op, argsJson)),
      });
    });
  });
}
