-- Visits: one row of rendel per patient and visit day with its diagnoses, the day serials, the
-- patients' data-processing declarations; and the tables of the neighbouring subsystems that the
-- visit sheet reads (sick pay, care programmes, screenings).

-- One row per patient and visit day. naploszam stays NULL until the visit is first saved; such a
-- row is a sheet that was opened and never saved. The unique key keeps one row per patient and
-- day also when two workstations create it at the same moment, and lets the visit sheet lock
-- exactly that row.
CREATE TABLE rendel (
  id INT NOT NULL AUTO_INCREMENT,
  betegid INT NOT NULL,
  rdatum DATE NOT NULL,
  rerk TIME NULL,                       -- time of arrival
  rsorszam INT NULL,                    -- day serial
  naploszam VARCHAR(10) NULL,           -- journal number without the leading "0"
  rorvos VARCHAR(10) NULL,              -- stamp number of the doctor at the last save
  panasz TEXT NULL,
  statusz TEXT NULL,
  terapia TEXT NULL,
  rmegj VARCHAR(60) NULL,
  ell_form CHAR(1) NULL,                -- "1" enrolled, "2" ambulant patient
  ell_hely CHAR(1) NULL,                -- "1" surgery, "2" home, "3" counselling, "4" elsewhere, "A" accident
  terkat CHAR(2) NULL,                  -- payment category
  elljogcim CHAR(1) NULL,               -- "T" insurer, "N" not the insurer
  eu_adatlap CHAR(1) NULL,              -- "1" EU form filled in, "2" not
  vdij CHAR(2) NULL,
  vdijmod CHAR(2) NULL,
  rrsyst INT NULL,
  rrdiast INT NULL,
  pulzus INT NULL,
  kvazitaj VARCHAR(9) NULL,
  mentve TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY rendel_beteg_nap (betegid, rdatum),
  KEY rendel_rdatum (rdatum),
  KEY rendel_naploszam (naploszam)
);

-- The last serial handed out per calendar day.
CREATE TABLE sorsz (
  SDATUM DATE NOT NULL,
  SORSZAM INT NOT NULL,
  PRIMARY KEY (SDATUM)
);

-- Diagnoses of a visit in list order, with the activity code (0 to 15) and its care reason.
CREATE TABLE bno_has_rendel (
  id INT NOT NULL AUTO_INCREMENT,
  rendelid INT NOT NULL,
  bno VARCHAR(5) NULL,
  tevkod INT NULL,
  ell_ok CHAR(1) NULL,
  PRIMARY KEY (id),
  KEY bno_has_rendel_rendel (rendelid),
  KEY bno_has_rendel_bno (bno)
);

-- Declarations on the processing of the patient's data; the newest row is the valid one, at most
-- one row per patient and day.
CREATE TABLE adatkezeles (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  DATUM DATE NULL,
  NYILATK INT NULL,                     -- 1 consents, 2 refuses
  PRIMARY KEY (id),
  KEY adatkezeles_beteg (betegID, DATUM)
);

-- Care programmes, one row per programme of a patient (their dialogs belong to the sick-pay and
-- care subsystem, which adds its own columns); open while vege is NULL.
CREATE TABLE gondozas (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  bno VARCHAR(5) NULL,
  vege DATE NULL,
  PRIMARY KEY (id),
  KEY gondozas_beteg (betegID)
);
