-- Anamnesis: one row per patient, the child anamnesis in anamn (patients up to 16 years) and
-- the adult one in anamnf. The unique key keeps a second workstation from adding a second row
-- for the same patient: its save fails instead of leaving two anamneses.

CREATE TABLE anamn (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  SZULMOD INT NULL,                     -- 1 "Normál" ... 5 "Iker sectioval"; 0 none chosen
  GESTHET VARCHAR(2) NULL,              -- gestation weeks
  APGAR1 VARCHAR(2) NULL,
  APGAR2 VARCHAR(2) NULL,
  SZSULY VARCHAR(4) NULL,               -- birth weight, g
  SZHOSSZ VARCHAR(2) NULL,              -- birth length, cm
  SZFEJ VARCHAR(2) NULL,                -- head circumference, cm
  SZMELL VARCHAR(2) NULL,               -- chest circumference, cm
  PROBLEMA TEXT NULL,                   -- perinatal history
  ANYATEJ VARCHAR(2) NULL,              -- weeks of breast milk only
  KEVERT VARCHAR(2) NULL,               -- weeks of mixed feeding
  TAPSZER VARCHAR(2) NULL,              -- formula from week
  TEHENTEJ VARCHAR(2) NULL,             -- cow's milk from week
  CSANAMN TEXT NULL,                    -- family history
  VARICELLA VARCHAR(4) NULL,            -- year
  SCARLAT VARCHAR(4) NULL,              -- year
  FERTBET1N VARCHAR(20) NULL,
  FERTBET1EV VARCHAR(4) NULL,
  FERTBET2N VARCHAR(20) NULL,
  FERTBET2EV VARCHAR(4) NULL,
  BCGHEG VARCHAR(2) NULL,               -- BCG scar at 6 months
  PRIMARY KEY (id),
  UNIQUE KEY anamn_beteg (betegID)
) ENGINE=InnoDB;

CREATE TABLE anamnf (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  PATER VARCHAR(255) NULL,              -- father's diseases
  MATER VARCHAR(255) NULL,              -- mother's diseases
  TESTVER VARCHAR(255) NULL,            -- siblings' diseases
  MASROKON VARCHAR(255) NULL,           -- other relatives
  GYERMEKBET VARCHAR(255) NULL,         -- childhood diseases
  FELNOTTBET TEXT NULL,                 -- adult diseases
  TERHESSEG INT NULL,                   -- number of pregnancies
  SZULES INT NULL,                      -- number of births
  CVriziko TINYINT(1) NOT NULL DEFAULT 0,
  Diabriziko TINYINT(1) NOT NULL DEFAULT 0,
  Veseriziko TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY anamnf_beteg (betegID)
) ENGINE=InnoDB;
