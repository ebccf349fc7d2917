// The choices the block editor and the plan library share.
export const DISTANCES = [
  { key: '5k', label: '5K' },
  { key: '10k', label: '10K' },
  { key: 'half', label: 'Half marathon' },
  { key: 'marathon', label: 'Marathon' },
];

export const EMPHASES = [
  { key: '', label: 'Balanced' },
  { key: 'speed', label: 'Speed' },
  { key: 'threshold', label: 'Threshold' },
  { key: 'endurance', label: 'Endurance' },
];
