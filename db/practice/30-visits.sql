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
  KEY rendel_nap (rdatum, betegid, ell_hely),  -- a period's visits with patient and place, from the key alone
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

-- Care programmes, one row per programme of a patient, started and ended on a visit; open while
-- vege is NULL (the visit sheet's marker, the BNO book, de-registration and the reports read that).
CREATE TABLE gondozas (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  TAJ VARCHAR(25) NULL,                 -- the patient's TAJ when the programme started
  ORVKOD VARCHAR(10) NULL,              -- stamp number of the doctor who started it
  Miota VARCHAR(40) NULL,               -- since when the disease exists, free text
  KEZDETE DATE NULL,                    -- day of the starting visit
  NAPLOSZAM VARCHAR(10) NULL,           -- journal number of the starting visit
  bno VARCHAR(5) NULL,
  GONDKOD VARCHAR(3) NULL,              -- group "01".."07" with the age class "A"/"B", or "000"
  KEZD_OKA CHAR(1) NULL,                -- "H" found by the practice, "S" specialist, "G" care institute
  vege DATE NULL,                       -- day of the ending visit; NULL while the programme is open
  VEGOKA CHAR(1) NULL,                  -- "A" handed over, "B" patient's request, "G" cured, "E" died
  VEGENAPLO VARCHAR(10) NULL,           -- journal number of the ending visit
  PRIMARY KEY (id),
  KEY gondozas_beteg (betegID),
  KEY gondozas_vege (vege)
);

-- Sick-pay cases, one row per case and per correction. A case is open while TKIDATUM is empty
-- or later than today, unless FLAG is "t" or "T" (deleted). FLAG holds what is still owed to the
-- insurer: the empty text for a new case (NULL only in rows of older versions), "t"/"T" a
-- deletion owed/reported, "K" a correction, "U"/"u" a case to send again; its letter case
-- matters, so it compares byte by byte.
CREATE TABLE tappenz (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,                 -- the patient of the visit (the child, for child care)
  Ev INT NULL,                          -- ISO week-year of the admission: the log's year
  tnaploszam INT NULL,                  -- number in the sick-pay log within Ev
  ENAPLOSZAM INT NULL DEFAULT 0,        -- log number of the preceding case (modes H and D)
  rdatum DATE NULL,                     -- visit in which the case was opened
  TORVOS VARCHAR(20) NULL,              -- stamp of the doctor who opened it
  FLAG CHAR(1) CHARACTER SET latin2 COLLATE latin2_bin NULL,
  TNEV VARCHAR(30) NULL,                -- the person on sick pay
  TKIO CHAR(1) NULL,                    -- 1 mother, 2 father, 3 the patient, 4 another person
  TVDATUM DATE NULL,                    -- admission: first day of incapacity
  TDG VARCHAR(5) NULL,                  -- diagnosis
  GYEREKTAJ CHAR(9) NULL,               -- the child's TAJ; 000000000 when the patient is on sick pay
  BETEGNEME CHAR(1) NULL,               -- the patient's sex code
  TPTAJ VARCHAR(20) NULL,               -- TAJ of the person on sick pay, as typed
  felvmodja VARCHAR(2) NULL,            -- admission mode
  tpjellege VARCHAR(2) NULL,            -- kind of sick pay
  BETEGKORA CHAR(2) NULL,               -- the patient's age in years, last two digits
  TKIDATUM DATE NULL,                   -- first day fit for work again
  TNAPOK INT NULL,                      -- days from TVDATUM to TKIDATUM
  KIIRMODJA CHAR(1) NULL,               -- closing mode
  F_JELENTVE TINYINT(1) NOT NULL DEFAULT 0,  -- the admission is reported
  M_JELENTVE TINYINT(1) NOT NULL DEFAULT 0,  -- the closing is reported
  PRIMARY KEY (id),
  KEY tappenz_beteg (betegID),
  KEY tappenz_naplo (Ev, tnaploszam)
);

-- Adult screenings (their dialog belongs to the vaccination and public-health subsystem), one
-- row per screening; the monthly insurer file reports the screening codes of SZURKODOK.
CREATE TABLE szures (
  id INT NOT NULL AUTO_INCREMENT,
  betegid INT NOT NULL,
  datum DATE NULL,                      -- the visit's date
  ST21EV TINYINT(1) NOT NULL DEFAULT 0, -- adult baseline status (after the age of 21)
  RSORSZAM INT NULL,                    -- the visit's serial of the day
  SULY INT NULL,                        -- weight, kg
  MAGASSAG INT NULL,                    -- height, cm
  HASKORF INT NULL,                     -- waist circumference, cm
  RR_SYST INT NULL,                     -- blood pressure, Hgmm
  RR_DIAST INT NULL,
  BNO VARCHAR(5) NULL,                  -- diagnosis; U9990 when none was given
  STATUS TEXT NULL,
  SZURKODOK VARCHAR(255) NULL,          -- the 3-character Szurkod codes done, one after another
  PRIMARY KEY (id),
  KEY szures_beteg (betegid, datum)
);

-- Master cards (periodic general examinations), one row per card.
CREATE TABLE torzskarton (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  DATUM DATE NULL,
  SULY DOUBLE NULL,
  MAGASSAG DOUBLE NULL,
  RRSYST INT NULL,
  RRDIAST INT NULL,
  BOR VARCHAR(60) NULL,
  NYALKAH VARCHAR(60) NULL,
  TOROK VARCHAR(60) NULL,
  SZIV VARCHAR(60) NULL,
  TUDO VARCHAR(60) NULL,
  HAS VARCHAR(60) NULL,
  MAJ VARCHAR(60) NULL,
  LEP VARCHAR(60) NULL,
  NYCS VARCHAR(60) NULL,
  MOZGASSZER VARCHAR(60) NULL,
  HUGYIVAR VARCHAR(60) NULL,
  IDEGRSZ VARCHAR(60) NULL,
  ERZEKSZERV VARCHAR(60) NULL,
  EGYEB VARCHAR(255) NULL,
  CHR_BNO1 VARCHAR(5) NULL,
  CHR_BNO2 VARCHAR(5) NULL,
  CHR_BNO3 VARCHAR(5) NULL,
  CHR_BNO4 VARCHAR(5) NULL,
  CHR_BNO5 VARCHAR(5) NULL,
  MUTET VARCHAR(60) NULL,
  MUTET2 VARCHAR(60) NULL,
  MUTET3 VARCHAR(60) NULL,
  MUTET4 VARCHAR(60) NULL,
  MUTET5 VARCHAR(60) NULL,
  MUTETEVE VARCHAR(4) NULL,
  MUTET2EVE VARCHAR(4) NULL,
  MUTET3EVE VARCHAR(4) NULL,
  MUTET4EVE VARCHAR(4) NULL,
  MUTET5EVE VARCHAR(4) NULL,
  ANTICONCIP INT NULL,
  NIKOTINEVE INT NULL,
  NIKOTINDB INT NULL,
  PRIMARY KEY (id),
  KEY torzskarton_beteg (betegID, DATUM)
);

-- Child status examinations, one row per examination.
CREATE TABLE status (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  STKOD CHAR(1) NULL,
  SULY DOUBLE NULL,                     -- grams for the first three kinds, kilograms for the others
  HOSSZ DOUBLE NULL,
  FK INT NULL,
  MK INT NULL,
  GBNO VARCHAR(5) NULL,
  STATUS VARCHAR(240) NULL,
  STDATUM DATE NULL,
  RSORSZAM INT NULL,
  KOLDOK VARCHAR(20) NULL,
  BOR VARCHAR(30) NULL,
  NYH VARCHAR(30) NULL,
  TOROK VARCHAR(30) NULL,
  SZIV VARCHAR(30) NULL,
  TUDO VARCHAR(30) NULL,
  HAS VARCHAR(30) NULL,
  MAJ VARCHAR(30) NULL,
  LEP VARCHAR(30) NULL,
  NYCS VARCHAR(30) NULL,
  CSONT VARCHAR(30) NULL,
  IZOM VARCHAR(30) NULL,
  HUGYIVAR VARCHAR(30) NULL,
  IDEG VARCHAR(30) NULL,
  FEJLREND VARCHAR(40) NULL,
  MOZGAS VARCHAR(30) NULL,
  BESZED VARCHAR(30) NULL,
  ANAEMIA VARCHAR(30) NULL,
  TAPLALAS VARCHAR(30) NULL,
  MEGJ VARCHAR(30) NULL,                -- the last column, never written
  PRIMARY KEY (id),
  KEY status_beteg (betegID, STDATUM)
);

-- Stored prescriptions, one row per printed copy.
CREATE TABLE recept (
  ID INT NOT NULL AUTO_INCREMENT,
  rendelid INT NULL,                    -- the second column, always NULL
  betegID INT NULL,
  taj VARCHAR(20) NULL,
  rpdatum DATE NULL,
  naplokotet CHAR(1) NULL,
  rsorszam INT NULL,
  gyfs_jel CHAR(1) NULL,
  ttt VARCHAR(20) NULL,
  gysznev VARCHAR(255) NULL,
  gyszmenny INT NULL,
  rporvos VARCHAR(10) NULL,
  jogcim CHAR(3) NULL,
  gy_bno VARCHAR(5) NULL,
  megj VARCHAR(30) NULL,                -- the last column, always NULL
  PRIMARY KEY (ID),
  KEY recept_beteg (betegID, rpdatum),
  KEY recept_ttt (ttt),
  KEY recept_gysznev (gysznev, rpdatum)  -- the practice-wide list of one drug
);
