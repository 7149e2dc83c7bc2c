-- The trip log: the practice's car journeys. Trips with rendelID > 0 are generated from the
-- month's home visits and rebuilt whenever the month is shown; manual trips (kezi = 1,
-- betegID = rendelID = 0) stay until deleted. km is the there-and-back distance in whole km,
-- NULL or 0 while none is known.
CREATE TABLE utak (
  id INT NOT NULL AUTO_INCREMENT,
  kezi TINYINT(1) NOT NULL DEFAULT 0,
  betegID INT NOT NULL DEFAULT 0,
  rendelID INT NOT NULL DEFAULT 0,
  datum DATE NOT NULL,
  honnan VARCHAR(150) NULL,
  hova VARCHAR(150) NULL,
  km INT NULL,
  megjegyzes VARCHAR(100) NULL,
  PRIMARY KEY (id),
  KEY utak_datum (datum),
  KEY utak_rendel (rendelID)
);
