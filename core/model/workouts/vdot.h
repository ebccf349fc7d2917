#pragma once
// The running-fitness model behind every pace: the oxygen cost of running at a
// speed and the fraction of VO2max that can be held for a time, and from them
// the VDOT of a performance and its inverses.
namespace tarvolen::model {

// Oxygen cost (ml/kg/min) of running at `metresPerMin`.
double oxygenCost(double metresPerMin);

// Fraction of VO2max that can be held for `minutes`.
double vo2maxFraction(double minutes);

// VDOT of running `metres` in `seconds`.
double vdotOfPerformance(double metres, double seconds);

// Seconds to race `metres` at `vdot`: bisection on 60 s … 43,200 s, 80 rounds.
double raceTime(double vdot, double metres);

// Metres covered at `vdot` in `seconds`: bisection on 100 m … 100,000 m, 80 rounds.
double distanceForTime(double vdot, double seconds);

// Speed (metres per minute) at which the oxygen cost equals `uptake`.
double speedAtUptake(double uptake);

// Pace (seconds per km) at an oxygen uptake.
double paceAtUptake(double uptake);

// A VDOT usable for goals: finite and within 20..90.
bool isUsableVdot(double vdot);

}  // namespace tarvolen::model
