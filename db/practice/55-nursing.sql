-- Home nursing: the nursed patients, their nursing visits and the work table of the monthly
-- nursing report. apoltak.APID numbers the nursed patient (apolasok.APID points at it), while
-- apolasok.apolonoID is the nurse's apolok.apid (0: a visit entered by a doctor).
CREATE TABLE apoltak (
  APID INT NOT NULL,                    -- taken as the highest number plus one, under a lock
  betegID INT NOT NULL,
  NEV VARCHAR(100) NULL,                -- name and TAJ at registration
  TAJ VARCHAR(20) NULL,
  DG VARCHAR(255) NULL,                 -- medical diagnosis
  INDOK VARCHAR(255) NULL,              -- reason for nursing
  VEGE VARCHAR(50) NULL,                -- end of nursing, as typed
  ERTEKELES TEXT NULL,                  -- result and evaluation
  PRIMARY KEY (APID),
  KEY apoltak_nev (NEV),
  KEY apoltak_beteg (betegID)
);

CREATE TABLE apolasok (
  ID INT UNSIGNED NOT NULL AUTO_INCREMENT,
  APID INT NOT NULL,
  SORSZAM VARCHAR(10) NULL,             -- the visit's serial, as typed
  DATUM DATE NULL,
  apolonoID INT NULL,                   -- the nurse; 0 when a doctor entered the visit
  helye INT NULL DEFAULT 0,             -- 0 the patient's home, 1 the surgery
  time1 TIME NULL,                      -- arrival
  time2 TIME NULL,                      -- departure
  ido INT NULL,                         -- minutes spent
  TEVEKENYS TEXT NULL,
  TIPUS_A TINYINT(1) NOT NULL DEFAULT 0, -- basic nursing
  TIPUS_K TINYINT(1) NOT NULL DEFAULT 0, -- treatment nursing
  TIPUS_G TINYINT(1) NOT NULL DEFAULT 0, -- care
  TIPUS_E TINYINT(1) NOT NULL DEFAULT 0, -- other
  MEGJEGYZES VARCHAR(255) NULL,
  PRIMARY KEY (ID),
  KEY apolasok_apid (APID, DATUM),
  KEY apolasok_datum (DATUM)
);

-- One line per nursed patient of the nursing report last built; the report rebuilds it whole.
CREATE TABLE apjel1 (
  apid INT NOT NULL,
  nev VARCHAR(100) NULL,
  TAJ VARCHAR(20) NULL,
  idotartam VARCHAR(20) NULL,           -- "mm.dd - mm.dd": first and last visit
  TIPUS_A INT NOT NULL DEFAULT 0,
  TIPUS_K INT NOT NULL DEFAULT 0,
  TIPUS_G INT NOT NULL DEFAULT 0,
  TIPUS_E INT NOT NULL DEFAULT 0,
  TIPUS_OSSZ INT NOT NULL DEFAULT 0,
  LAT_OSSZ INT NOT NULL DEFAULT 0,
  PRIMARY KEY (apid)
);
