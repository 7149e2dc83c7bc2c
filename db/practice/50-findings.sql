-- Findings: hospital discharge reports (CELKOD "2") and specialist findings and lab results
-- (CELKOD "1") of a patient, with up to six documents in the practice's scan folder. SCAN1 to
-- SCAN6 hold the file names (without folder); the files are named from Rekid, so a row and its
-- files always belong together.
CREATE TABLE leletek (
  Rekid INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  DATUM1 DATE NULL,                     -- admission, or the day of the finding
  DATUM2 DATE NULL,                     -- discharge (hospital reports only)
  CELKOD CHAR(1) NULL,
  HELYE VARCHAR(60) NULL,               -- hospital; specialty; laboratory
  OSZTALY VARCHAR(60) NULL,             -- department; institution
  SZOVEG MEDIUMTEXT NULL,
  SCAN1 VARCHAR(40) NULL,
  SCAN2 VARCHAR(40) NULL,
  SCAN3 VARCHAR(40) NULL,
  SCAN4 VARCHAR(40) NULL,
  SCAN5 VARCHAR(40) NULL,
  SCAN6 VARCHAR(40) NULL,
  PRIMARY KEY (Rekid),
  KEY leletek_beteg (betegID, DATUM1)
) ENGINE=InnoDB;
