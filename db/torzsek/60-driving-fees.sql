-- The fee of a driving-licence or small-boat fitness examination by the patient's age band
-- (master data; the program reads the first row only).
-- SAMPLE DATA ONLY: round amounts so that the examination form can be tried; they are not the
-- fees in force. A practice loads the real row with its own master-data dump.
CREATE TABLE jogsiar (
  kor50alatt INT NULL,
  kor50_60 INT NULL,
  kor60felett INT NULL,
  kor70felett INT NULL
);

INSERT INTO jogsiar (kor50alatt, kor50_60, kor60felett, kor70felett) VALUES (8000, 6000, 4000, 2000);
