import markUrl from './brand-mark.svg';

export function BrandMark({ size = 28 }: { size?: number }) {
  return <img className="brand-mark" src={markUrl} width={size} height={size} alt="" aria-hidden="true" />;
}
