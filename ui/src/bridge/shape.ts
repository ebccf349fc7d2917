// Shapes of the JSON values that cross the bridge, written once and used twice: as
// TypeScript types (so a call with a misspelt name or a wrong argument does not
// compile) and as run-time checks (so a reply of another shape becomes an error text
// instead of a crash deep inside a view). Objects are checked on the keys they name;
// further keys are allowed, since records grow.

export interface Shape<T> {
  // The path and fault of the first value that does not fit, or null.
  check(value: unknown, path: string): string | null;
  readonly optional?: boolean;
  // Carries the type only; never set.
  readonly __type?: T;
}

export type Infer<S> = S extends Shape<infer T> ? T : never;

const describe = (v: unknown) => (v === null ? 'null' : Array.isArray(v) ? 'a list' : `a ${typeof v}`);

function primitive<T>(name: string, test: (v: unknown) => boolean): Shape<T> {
  return { check: (v, path) => (test(v) ? null : `${path}: expected ${name}, found ${describe(v)}`) };
}

export const text = primitive<string>('a text', (v) => typeof v === 'string');
export const num = primitive<number>('a number', (v) => typeof v === 'number' && Number.isFinite(v));
export const bool = primitive<boolean>('true or false', (v) => typeof v === 'boolean');
export const nothing = primitive<null>('null', (v) => v === null);
// A value the caller passes through without reading it.
export const anything: Shape<unknown> = { check: () => null };

export function literal<const L extends string | number | boolean>(...values: L[]): Shape<L> {
  return primitive<L>(values.map((v) => JSON.stringify(v)).join(' or '), (v) => values.includes(v as L));
}

export function nullable<T>(shape: Shape<T>): Shape<T | null> {
  return { check: (v, path) => (v === null ? null : shape.check(v, path)) };
}

// A key that may be left out (or be null).
export type OptionalShape<T> = Shape<T | undefined> & { readonly optional: true };

export function opt<T>(shape: Shape<T>): OptionalShape<T> {
  return { optional: true, check: (v, path) => (v === undefined || v === null ? null : shape.check(v, path)) };
}

export function list<T>(item: Shape<T>): Shape<T[]> {
  return {
    check(v, path) {
      if (!Array.isArray(v)) return `${path}: expected a list, found ${describe(v)}`;
      for (let i = 0; i < v.length; i++) {
        const fault = item.check(v[i], `${path}[${i}]`);
        if (fault) return fault;
      }
      return null;
    },
  };
}

const isObject = (v: unknown): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v);

// An object with text keys chosen by the data (week starts, ids, dates).
export function dict<T>(value: Shape<T>): Shape<Record<string, T>> {
  return {
    check(v, path) {
      if (!isObject(v)) return `${path}: expected an object, found ${describe(v)}`;
      for (const [key, item] of Object.entries(v)) {
        const fault = value.check(item, `${path}.${key}`);
        if (fault) return fault;
      }
      return null;
    },
  };
}

type Props = Record<string, Shape<unknown>>;
type OptionalKeys<P extends Props> = { [K in keyof P]: P[K] extends { optional: true } ? K : never }[keyof P];
type Flatten<T> = { [K in keyof T]: T[K] };
export type ObjectOf<P extends Props> = Flatten<
  { [K in Exclude<keyof P, OptionalKeys<P>>]: Infer<P[K]> } & {
    [K in OptionalKeys<P>]?: Exclude<Infer<P[K]>, undefined>;
  }
>;

export function obj<P extends Props>(props: P): Shape<ObjectOf<P>> {
  return {
    check(v, path) {
      if (!isObject(v)) return `${path}: expected an object, found ${describe(v)}`;
      for (const [key, shape] of Object.entries(props)) {
        if (!(key in v) && !shape.optional) return `${path}: missing key ${key}`;
        const fault = shape.check(v[key], `${path}.${key}`);
        if (fault) return fault;
      }
      return null;
    },
  };
}

export function either<A, B>(a: Shape<A>, b: Shape<B>): Shape<A | B> {
  return {
    check(v, path) {
      const first = a.check(v, path);
      return first === null || b.check(v, path) === null ? null : first;
    },
  };
}

// Argument shapes are types only: the core and the host check arguments themselves.
export function args<T extends object>(): Shape<T> {
  return anything as Shape<T>;
}

export const none = args<Record<string, never>>();
