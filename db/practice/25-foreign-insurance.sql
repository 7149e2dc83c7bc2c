-- Foreign insurance of a patient treated here on a foreign insurer's account (an ambulant
-- patient identified by a foreign number or a European health-insurance card). Read by the
-- monthly international-settlement report.

CREATE TABLE betegidegen (
  BetegID INT NOT NULL,                 -- beteg.betegID
  BiztAzon VARCHAR(20) NULL,            -- foreign insurance or personal identification number
  KbiztAzon VARCHAR(26) NULL,           -- identification number of the foreign insurer
  KartyaAzon VARCHAR(25) NULL,          -- card identifier (identity-document type "8")
  KartyaDat DATE NULL,                  -- expiry of the insurance card
  NyomtTolDat DATE NULL,                -- validity of the form, first day
  NyomtIgDat DATE NULL,                 -- validity of the form, last day
  KbiztNev VARCHAR(30) NULL,
  KbiztCim VARCHAR(40) NULL,
  NyomtAzon VARCHAR(6) NULL,            -- "EUCARD", "E112", "S2", ...
  KbiztOrszagID VARCHAR(3) NULL,
  PRIMARY KEY (BetegID)
);
