-- The appointment book: one row per booked slot (day and the slot's start time as the calendar's
-- time column shows it, "hh:mm"). The primary key keeps one row per slot, also when two
-- workstations book the same slot at once, and serves the week's look-up by day; betegID is the
-- booked patient (0 for a text typed without placing a patient) and serves the patient search.
CREATE TABLE naptar (
  DATUM DATE NOT NULL,
  IDO CHAR(5) NOT NULL,
  BEJEGYZES TEXT NOT NULL,
  betegID INT NOT NULL DEFAULT 0,
  PRIMARY KEY (DATUM, IDO),
  KEY naptar_beteg (betegID)
) ENGINE=InnoDB;
