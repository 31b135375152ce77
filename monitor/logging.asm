; logging.asm: the records of the logged calls, one routine per layout, and the exec,
; whose record waits for the next DOS call.

; ---------------------------------------------------------------------------------------
; The logging routines: each makes the caller's call, and for a call that succeeded
; appends its record. Entered with call_psp set; change every register but segments.

; log_transfer_call: 3Eh, 3Fh, 40h. R-sec is CX rounded up to sectors, 0 for a close.
log_transfer_call:
        xor dx, dx
        cmp byte [c_ax + 1], REC_HANDLE_CLOSE
        je .call
        mov ax, [c_cx]
        call bytes_to_sectors
        mov dx, ax
.call:
        push dx
        call call_dos_counted
        pop dx
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, [c_ax + 1]
        call begin_record
        mov al, [c_bx]
        stosb
        call finish_counted_record
.failed:
        ret

; log_open_call: 3Ch, 3Dh, 5Ah, 5Bh; the name at DS:DX, which for 5Ah DOS completed.
log_open_call:
        call call_dos_counted
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, [c_ax + 1]
        mov si, [c_dx]
        jmp store_open_record
.failed:
        ret

; log_extended_open_call: 6Ch, recorded as the open or the create it amounted to.
log_extended_open_call:
        call call_dos_counted
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, REC_HANDLE_OPEN
        cmp word [r_cx], ACTION_OPENED
        je .opened
        mov al, REC_HANDLE_CREATE
.opened:
        mov si, [c_si]
        jmp store_open_record
.failed:
        ret

; store_open_record: AL = code, SI = the name's offset in the caller's DS.
store_open_record:
        call begin_record
        mov al, [r_ax]
        stosb
        call copy_caller_name
        jmp append_built_record

; finish_counted_record: DX = R-sec, DI after the record's name or handle. Ends the
; record with the call's counters and a Count of one call, and appends it.
finish_counted_record:
        call store_counters
        mov ax, SINGLE_CALL
        stosw
        jmp append_built_record

; begin_record: AL = code. Starts the record with its code and the caller's PSP; DI is
; left after them.
begin_record:
        mov di, record
        stosb
        mov ax, [call_psp]
        stosw
        ret

; log_dup_call: 45h, 46h; the new handle is AX from DOS for 45h, CX for 46h.
log_dup_call:
        call call_dos_counted
        test word [r_flags], FLAG_CARRY
        jnz .failed
        mov al, [c_ax + 1]
        call begin_record
        mov ax, [c_bx]
        stosw
        mov ax, [r_ax]
        cmp byte [c_ax + 1], REC_DUPLICATE_HANDLE
        je .new
        mov ax, [c_cx]
.new:
        stosw
        call append_built_record
.failed:
        ret

; log_fcb_call: the eight FCB functions. R-sec: record size times the records asked
; (CX for a block transfer, one otherwise, none for an open or close) in sectors.
log_fcb_call:
        push ds
        mov ds, [c_ds]
        mov si, [cs:c_dx]
        cmp byte [si], FCB_EXTENDED_FLAG
        jne .plain
        add si, FCB_EXTENSION_SIZE
.plain:
        mov bx, [si + FCB_RECORD_SIZE]
        pop ds
        mov [fcb_offset], si
        mov cl, [c_ax + 1]
        xor ax, ax
        xor dx, dx
        cmp cl, REC_FCB_CLOSE
        jbe .counted                    ; open and close ask for no data
        mov ax, 1                       ; one record for the other reads and writes
        cmp cl, REC_FCB_BLOCK_READ
        jb .one
        mov ax, [c_cx]
.one:
        mul bx
        call long_bytes_to_sectors
.counted:
        push ax
        call call_dos_counted
        pop dx
        mov al, [r_ax]
        cmp al, FCB_DONE
        je .done
        cmp byte [c_ax + 1], REC_FCB_CLOSE
        jbe .failed
        cmp al, FCB_PARTIAL
        jne .failed
.done:
        mov di, record
        mov al, [c_ax + 1]
        stosb
        push dx
        call store_fcb_name
        pop dx
        call finish_counted_record
.failed:
        ret

fcb_offset      dw 0

; store_fcb_name: the FCB's drive and name as "C:NAME.EXT", blanks dropped, no dot when
; the extension is blank; zero-terminated.
; Takes: fcb_offset in the caller's DS, DI. Returns: DI past the zero. Changes: AX, CX, SI.
store_fcb_name:
        push ds
        mov ds, [c_ds]
        mov si, [cs:fcb_offset]
        mov al, [si + FCB_DRIVE]
        or al, al
        jnz .drive
        mov ah, DOS_GET_DRIVE
        dos
        inc al
.drive:
        add al, 'A' - 1
        stosb
        mov al, ':'
        stosb
        push si
        add si, FCB_NAME
        mov cx, FCB_NAME_SIZE
        call copy_unblanked
        pop si
        add si, FCB_EXT
        mov cx, FCB_EXT_SIZE
        push si
        push cx
.blank:
        lodsb
        cmp al, ' '
        jne .extension
        loop .blank
        pop cx
        pop si
        jmp .end
.extension:
        pop cx
        pop si
        mov al, '.'
        stosb
        call copy_unblanked
.end:
        xor al, al
        stosb
        pop ds
        ret

; copy_unblanked: copies CX bytes from DS:SI to ES:DI, leaving out blanks.
; Changes: AL, CX, SI, DI, flags.
copy_unblanked:
        lodsb
        cmp al, ' '
        je .next
        stosb
.next:
        loop copy_unblanked
        ret

; copy_caller_name: copies the zero-terminated name at SI in the caller's DS to DI, at
; most NAME_MAX characters, and zero-terminates it.
; Returns: DI past the zero. Changes: AL, CX, SI, flags.
copy_caller_name:
        push ds
        mov ds, [c_ds]
        mov cx, NAME_MAX
.byte:
        lodsb
        or al, al
        jz .end
        stosb
        loop .byte
.end:
        xor al, al
        stosb
        pop ds
        ret

; store_counters: I/O, R-sec (DX), PIO and P-sec at DI.
; Returns: DI past them. Changes: AX.
store_counters:
        mov ax, [disk_requests]
        stosw
        mov ax, dx
        stosw
        mov ax, [disk_moves]
        stosw
        mov ax, [disk_sectors]
        stosw
        ret

; bytes_to_sectors: AX bytes rounded up to whole sectors.
; Returns: AX. Changes: DX, flags.
bytes_to_sectors:
        xor dx, dx
        ; fall through
; long_bytes_to_sectors: DX:AX bytes rounded up to whole sectors, kept to 16 bits.
; Returns: AX. Changes: CX, DX, flags.
long_bytes_to_sectors:
        add ax, SECTOR_SIZE - 1
        adc dx, 0
        mov cl, SECTOR_SHIFT
        shr ax, cl
        mov cl, 16 - SECTOR_SHIFT
        shl dx, cl
        or ax, dx
        ret

; ---------------------------------------------------------------------------------------
; The exec: the record is made at the call, with R-sec from the program file's size, and
; waits for the next DOS call. Made by another process, that call shows the child runs;
; made by the same one, it shows the exec failed, and the record is dropped.

; begin_exec: the pending record of the caller's load-and-execute; counting starts.
; Changes: every register but segments.
begin_exec:
        call get_psp
        mov [exec_psp], bx
        mov [last_psp], bx
        mov byte [own_traffic], 1
        mov ah, DOS_GET_DTA
        dos
        mov [saved_dta], bx
        mov [saved_dta + 2], es
        push cs
        pop es
        mov dx, own_dta
        mov ah, DOS_SET_DTA
        dos
        xor ax, ax
        mov [own_dta + DTA_FILE_SIZE], ax
        mov [own_dta + DTA_FILE_SIZE + 2], ax
        push ds
        mov dx, [c_dx]
        mov ds, [c_ds]
        mov cx, FIND_ATTRIBUTES
        mov ah, DOS_FIND_FIRST
        dos
        pop ds
        jnc .found
        xor ax, ax
        mov [own_dta + DTA_FILE_SIZE], ax
        mov [own_dta + DTA_FILE_SIZE + 2], ax
.found:
        push ds
        lds dx, [saved_dta]
        mov ah, DOS_SET_DTA
        dos
        pop ds
        mov byte [own_traffic], 0
        mov ax, [own_dta + DTA_FILE_SIZE]
        mov dx, [own_dta + DTA_FILE_SIZE + 2]
        call long_bytes_to_sectors
        mov [exec_sectors], ax
        mov di, exec_record
        mov al, REC_EXECUTE_PROGRAM
        stosb
        mov ax, [exec_psp]
        stosw
        xor al, al
        stosb
        add di, COUNTERS_SIZE           ; filled when the record is completed
        mov si, [c_dx]
        call copy_caller_name
        sub di, exec_record
        mov [exec_size], di
        call reset_disk_counters
        mov byte [counting], 1
        or byte [attention], EXEC_PENDING
        ret

saved_dta       dd 0
exec_sectors    dw 0

; complete_exec: at the first DOS call after an exec, appends its record if the call
; comes from another process (the child), drops it otherwise.
; Changes: every register but segments.
complete_exec:
        test byte [attention], EXEC_PENDING
        jz .none
        and byte [attention], ~EXEC_PENDING
        mov byte [counting], 0
        call get_psp
        cmp bx, [exec_psp]
        je .none
        mov [last_psp], bx
        mov di, exec_record + EXEC_COUNTERS
        mov dx, [exec_sectors]
        call store_counters
        mov si, exec_record
        mov cx, [exec_size]
        call append_record
.none:
        ret

; append_built_record: appends the record built at `record`, DI its end.
append_built_record:
        mov cx, di
        mov si, record
        sub cx, si
        jmp append_record
