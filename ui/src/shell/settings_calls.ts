import type { Core, CoreArgs, CoreResult, Result, Settings } from '../bridge';

// What the Settings view's cards ask the core: the Athlete card's time field, its
// strength choice and what "Save" writes, and the feedback report. The core writes
// every text shown.
export type AthleteForm = CoreArgs<'athleteCardSave'>;
export type AthleteSave = CoreResult<'athleteCardSave'>;
export type FeedbackReportInput = CoreArgs<'feedbackReport'>;
export type FeedbackReport = CoreResult<'feedbackReport'>;

export interface SettingsCalls {
  timeEntryText(seconds: number): Result<string>;
  strengthPerWeek(settings: Settings): Result<number>;
  athleteCardSave(form: AthleteForm): Result<AthleteSave>;
  feedbackReport(input: FeedbackReportInput): Result<FeedbackReport>;
  systemName(userAgent: string): Result<string>;
}

export function settingsCalls(core: Core): SettingsCalls {
  return {
    timeEntryText: (seconds) => core.call('timeEntryText', { seconds }),
    strengthPerWeek: (settings) => core.call('strengthPerWeek', { settings }),
    athleteCardSave: (form) => core.call('athleteCardSave', form),
    feedbackReport: (input) => core.call('feedbackReport', input),
    systemName: (userAgent) => core.call('systemName', { userAgent }),
  };
}
