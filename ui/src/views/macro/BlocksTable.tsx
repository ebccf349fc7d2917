import { memo } from 'react';
import type { Block, Plan } from '../../bridge';
import type { MacroCalls } from '../../shell/macro_calls';

// The blocks as a table, by lane and start: "Running" before "Cycling".
export const BlocksTable = memo(function BlocksTable({ plan, macro }: { plan: Plan; macro: MacroCalls }) {
  const order = (b: Block) => (b.lane === 'run' ? 0 : 1);
  const rows = [...plan.blocks].sort(
    (a, b) => order(a) - order(b) || (a.startWeek < b.startWeek ? -1 : a.startWeek > b.startWeek ? 1 : 0),
  );
  const text = (r: { ok: true; value: string } | { ok: false; error: string }) => (r.ok ? r.value : '–');
  return (
    <table className="table blocks-table">
      <caption className="table-caption">Blocks</caption>
      <thead>
        <tr>
          <th scope="col">Lane</th>
          <th scope="col">Block</th>
          <th scope="col">From</th>
          <th scope="col">To</th>
          <th scope="col" className="num">
            Weeks
          </th>
          <th scope="col">km/week</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((block) => {
          const end = macro.blockEnd(block);
          const km = macro.blockWeekKm(block);
          return (
            <tr key={block.id}>
              <td>{block.lane === 'run' ? 'Running' : `Cycling (+${plan.commute.kmPerWeek} commute)`}</td>
              <td>{block.name}</td>
              <td className="num">{text(macro.formatDate(block.startWeek))}</td>
              <td className="num">{end.ok ? text(macro.formatDate(end.value)) : '–'}</td>
              <td className="num">{block.weeks}</td>
              <td className="num km-list">{km.ok ? km.value.join(' · ') : '–'}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
});
