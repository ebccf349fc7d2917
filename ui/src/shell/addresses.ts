// The product's addresses: deployment values, to be replaced with the real ones
// before release. Kept here only, so a deployment changes one file.

// The support page, opened by the corner button and the Support card.
export const SUPPORT_URL = 'https://support.tarvolen.example/';

// Where the Feedback card's reports go.
export const FEEDBACK_ADDRESS = 'feedback@tarvolen.example';
