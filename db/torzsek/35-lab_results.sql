-- Master data of the lab results: the blood-count list of the lab-value entry (lab_verkep) and
-- the sending places of the second laboratory's result files (adatakodok, by the three-character
-- code in the files' second line).
-- SAMPLE DATA ONLY: a few rows so that the entry and the import can be tried; a practice loads
-- the full lists from its own master-data dump.
CREATE TABLE lab_verkep (
  idverkep INT NOT NULL PRIMARY KEY,    -- the order of the blood count on the form
  Vizsgalat VARCHAR(20) NOT NULL,
  Egyseg VARCHAR(20) NULL
);

INSERT INTO lab_verkep (idverkep, Vizsgalat, Egyseg) VALUES
  (1, 'Fvs', 'G/l'),
  (2, 'Vvt', 'T/l'),
  (3, 'Hgb', 'g/l'),
  (4, 'Htk', 'l/l'),
  (5, 'MCV', 'fl'),
  (6, 'Thrombocyta', 'G/l');

CREATE TABLE adatakodok (
  kod CHAR(3) NOT NULL PRIMARY KEY,
  megnevezes VARCHAR(60) NOT NULL
);

INSERT INTO adatakodok (kod, megnevezes) VALUES
  ('001', 'Központi Laboratórium'),
  ('002', 'Szakrendelő Laboratórium'),
  ('A10', 'Kórházi Laboratórium');
