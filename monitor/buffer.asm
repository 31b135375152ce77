; buffer.asm: the resident record buffer and its writing out to the log.
;
; Records gather in `buffer` and go to the log in one write when the buffer is full, when
; a program ends, on VEKMON /F and /U, and when DOS is idle at a console call (INT 28h).
; Each write-out opens the log, appends and closes it again, so a reboot loses no more
; than the buffer. It runs only while DOS is free, as the monitor's own work (own_work):
; Ctrl-C checking off before any call that DOS checks, a stand-in process that owns no
; memory, its own critical-error handler; the caller gets back its PSP, DTA and DOS's
; extended error information. A record that finds the buffer full while DOS is busy
; waits in a reserve behind it, room for two of the longest records. What cannot be
; written is counted as lost and never disturbs the caller; a write that does not fit
; is cut back to the last whole record.

NO_RECORD               equ 0FFFFh
MERGED_WORDS            equ 5           ; I/O, R-sec, PIO, P-sec, Count
ROOM_UNBOUNDED          equ 0FFFFh      ; room_on_disk: at least this much
CRITICAL_RETRIES        equ 3           ; Retry answers before Fail
ANSWERED_IGNORE         equ 01h         ; bits of critical_answers
ANSWERED_FAIL           equ 02h
ANSWERED_ABORT          equ 04h         ; DOS ended the stand-in: the work was cut off
RESERVE_SIZE            equ 2 * RECORD_MAX


; append_record: appends the record of CX bytes at SI, or adds a read or write into the
; record before it (same code, PSP and handle) when no counter would wrap. Writes out
; first when the buffer has no room; counts the record as lost when it still has none.
; Changes: every register but segments.
append_record:
        mov al, [si + REC_CODE]
        cmp al, REC_HANDLE_READ
        je .transfer
        cmp al, REC_HANDLE_WRITE
        jne .append
.transfer:
        mov di, [last_transfer]
        cmp di, NO_RECORD
        je .append
        cmp al, [di + REC_CODE]
        jne .append
        mov ax, [si + TRANSFER_PSP]
        cmp ax, [di + TRANSFER_PSP]
        jne .append
        mov al, [si + TRANSFER_HANDLE]
        cmp al, [di + TRANSFER_HANDLE]
        jne .append
        ; I/O, R-sec, PIO, P-sec and Count: five words that must all fit
        push si
        push di
        add si, TRANSFER_COUNTERS
        add di, TRANSFER_COUNTERS
        mov bx, MERGED_WORDS
.fits:
        mov ax, [si]
        add ax, [di]
        jc .wraps
        inc si
        inc si
        inc di
        inc di
        dec bx
        jnz .fits
        pop di
        pop si
        add si, TRANSFER_COUNTERS
        add di, TRANSFER_COUNTERS
        mov bx, MERGED_WORDS
.add:
        lodsw
        add [di], ax
        inc di
        inc di
        dec bx
        jnz .add
        ret
.wraps:
        pop di
        pop si
.append:
        mov ax, [buffer_used]
        add ax, cx
        cmp ax, BUFFER_SIZE
        jbe .room
        push si
        push cx
        call write_out_when_free
        pop cx
        pop si
        mov ax, [buffer_used]
        add ax, cx
        cmp ax, BUFFER_SIZE + RESERVE_SIZE
        jbe .room                       ; DOS is busy: into the reserve
        add word [records_lost], 1
        adc word [records_lost + 2], 0
        ret
.room:
        mov di, buffer
        add di, [buffer_used]
        mov [buffer_used], ax
        inc word [records_held]
        mov ax, NO_RECORD
        mov bl, [si + REC_CODE]
        cmp bl, REC_HANDLE_READ
        je .mergeable
        cmp bl, REC_HANDLE_WRITE
        jne .copy
.mergeable:
        mov ax, di
.copy:
        mov [last_transfer], ax
        rep movsb
        ret

; write_out_when_free: writes the buffer out now if DOS is free (InDOS and the
; critical-error flag clear), or asks for it at the next call.
; Changes: every register but segments.
write_out_when_free:
        push es
        les bx, [indos_flag]
        mov ax, [es:bx - 1]             ; critical-error flag, InDOS
        pop es
        or ax, ax
        jz .free
        or byte [attention], WRITE_OUT_WANTED
        ret
.free:
        ; fall through
; write_out_held: writes the buffer out now, DOS being free. Changes: as above.
write_out_held:
        and byte [attention], ~WRITE_OUT_WANTED
        cmp word [buffer_used], 0
        je .empty
        call write_out
.empty:
        ret

; write_out: appends the buffer to the log and empties it. A write-out that DOS cut off
; (ANSWERED_ABORT) loses the records that it had not counted as written or lost yet
; (write_buffer_to_log zeroes records_held once it has counted them).
; Changes: every register but segments.
write_out:
        mov bx, write_buffer_to_log
        call own_work
        test byte [critical_answers], ANSWERED_ABORT
        jz .emptied
        mov ax, [records_held]
        add [records_lost], ax
        adc word [records_lost + 2], 0
.emptied:
        mov word [buffer_used], 0
        mov word [records_held], 0
        mov word [last_transfer], NO_RECORD
        ret

; own_work: runs the routine at BX as the monitor's own work (begin_own_work,
; end_own_work around it). When DOS ends the stand-in process inside it, the routine
; never returns: recover_own_work comes back here instead, with ANSWERED_ABORT noted.
; Changes: every register but segments.
own_work:
        push bx
        call begin_own_work
        pop bx
        mov [own_work_sp], sp
        call bx
.done:
        jmp end_own_work

; recover_own_work: the stand-in's terminate address. DOS comes here when it has ended
; the stand-in (closing the log, freeing nothing) and made the interrupted program the
; current process again, on abort_frame; INT 23h and INT 24h it has set from the
; stand-in, that is back to the interrupted program's (INT 22h it leaves leading here,
; as it leaves it after any program end, until the next exec sets it). The own work
; goes on from where its routine was called.
recover_own_work:
        cli
        mov ax, cs
        mov ss, ax
        mov sp, [cs:own_work_sp]
        sti
        mov ds, ax
        mov es, ax
        cld
        or byte [critical_answers], ANSWERED_ABORT
        jmp own_work.done

; begin_own_work: makes the DOS calls that follow the monitor's own: its disk work is
; not counted, Ctrl-C checking is off before any call that DOS checks (of those made
; here only 33h, 50h, 59h and 62h are not), the stand-in PSP is the current one, its
; own handlers answer Ctrl-C and critical errors. DOS's extended error information and
; the DTA are kept. end_own_work undoes it all, in the reverse order. Both change every
; register but segments.
begin_own_work:
        mov byte [own_traffic], 1
        mov byte [critical_answers], 0
        mov byte [critical_retries], 0
        mov ax, (DOS_BREAK_FLAG << 8) | BREAK_GET
        dos
        mov [saved_break], dl
        mov ax, (DOS_BREAK_FLAG << 8) | BREAK_SET
        xor dl, dl
        dos
        push bp
        push ds
        push es
        xor bx, bx
        mov ah, DOS_GET_EXTENDED_ERROR
        dos
        mov [cs:error_ax], ax
        mov [cs:error_bx], bx
        mov [cs:error_cx], cx
        mov [cs:error_di], di
        mov [cs:error_es], es
        pop es
        pop ds
        pop bp
        call get_psp
        mov [saved_psp], bx
        mov [error_psp], bx
        mov ah, DOS_GET_DTA
        dos
        mov [saved_dta], bx
        mov [saved_dta + 2], es
        ; the stand-in: the interrupted program's child, DOS to come back through
        ; recover_own_work on abort_frame should it end it
        mov ax, cs
        add ax, STAND_IN_PARAGRAPHS
        mov es, ax
        mov bx, [saved_psp]
        mov [es:PSP_PARENT], bx
        mov [es:PSP_HANDLE_TABLE + 2], ax
        mov word [es:PSP_TERMINATE_ADDRESS], recover_own_work
        mov [es:PSP_TERMINATE_ADDRESS + 2], cs
        cli
        push ds
        mov ds, bx
        mov ax, abort_frame
        xchg ax, [PSP_STACK]
        mov [cs:saved_stack], ax
        mov ax, cs
        xchg ax, [PSP_STACK + 2]
        mov [cs:saved_stack + 2], ax
        ; INT 23h and INT 24h: the monitor's, the interrupted program's kept in the
        ; stand-in, from which DOS sets them again when it ends it
        mov ax, VECTOR_TABLE_SEGMENT
        mov ds, ax
        mov ax, ignore_ctrl_c
        xchg ax, [INT_CTRL_C * VECTOR_SIZE]
        mov [es:PSP_CTRL_C], ax
        mov ax, cs
        xchg ax, [INT_CTRL_C * VECTOR_SIZE + 2]
        mov [es:PSP_CTRL_C + 2], ax
        mov ax, answer_critical_error
        xchg ax, [INT_CRITICAL_ERROR * VECTOR_SIZE]
        mov [es:PSP_CRITICAL_ERROR], ax
        mov ax, cs
        xchg ax, [INT_CRITICAL_ERROR * VECTOR_SIZE + 2]
        mov [es:PSP_CRITICAL_ERROR + 2], ax
        pop ds
        sti
        mov bx, es
        push cs
        pop es
        mov ah, DOS_SET_PSP
        dos
        ret

end_own_work:
        cli
        mov ax, cs
        add ax, STAND_IN_PARAGRAPHS
        mov es, ax
        push ds
        mov ax, VECTOR_TABLE_SEGMENT
        mov ds, ax
        mov ax, [es:PSP_CTRL_C]
        mov [INT_CTRL_C * VECTOR_SIZE], ax
        mov ax, [es:PSP_CTRL_C + 2]
        mov [INT_CTRL_C * VECTOR_SIZE + 2], ax
        mov ax, [es:PSP_CRITICAL_ERROR]
        mov [INT_CRITICAL_ERROR * VECTOR_SIZE], ax
        mov ax, [es:PSP_CRITICAL_ERROR + 2]
        mov [INT_CRITICAL_ERROR * VECTOR_SIZE + 2], ax
        mov ds, [cs:saved_psp]
        mov ax, [cs:saved_stack]
        mov [PSP_STACK], ax
        mov ax, [cs:saved_stack + 2]
        mov [PSP_STACK + 2], ax
        pop ds
        sti
        push cs
        pop es
        push ds
        lds dx, [saved_dta]
        mov ah, DOS_SET_DTA
        dos
        pop ds
        mov dx, error_list
        mov ax, (DOS_SERVER_CALL << 8) | SET_EXTENDED_ERROR
        dos
        mov bx, [saved_psp]
        mov ah, DOS_SET_PSP
        dos
        mov dl, [saved_break]
        mov ax, (DOS_BREAK_FLAG << 8) | BREAK_SET
        dos
        mov byte [own_traffic], 0
        ret

; write_buffer_to_log: opens the log (creating it again when it has gone), appends the
; buffer, cuts a short write back to whole records and closes the log. Adds the records
; to records_written or records_lost, and zeroes records_held. Changes: every register
; but segments.
write_buffer_to_log:
        mov dx, log_name
        mov ax, (DOS_OPEN << 8) | OPEN_WRITE_ONLY
        dos
        jnc .opened
        cmp ax, ERROR_FILE_NOT_FOUND
        jne .all_lost
        mov dx, log_name
        xor cx, cx
        mov ah, DOS_CREATE
        dos
        jc .all_lost
.opened:
        mov bx, ax
        xor cx, cx
        xor dx, dx
        mov ax, (DOS_SEEK << 8) | SEEK_FROM_END
        dos
        jc .close_all_lost
        mov [log_start], ax
        mov [log_start + 2], dx
        ; only whole records that the disk has room for are written
        push bx
        call room_on_disk
        cmp ax, [buffer_used]
        jb .cut
        mov ax, [buffer_used]
.cut:
        call whole_records
        pop bx
        mov [write_records], dx
        mov cx, ax
        jcxz .written
        mov dx, buffer
        mov ah, DOS_WRITE
        dos
        jnc .wrote
        xor ax, ax
.wrote:
        ; a critical error answered Ignore: what reached the log cannot be trusted, so
        ; the log is cut back to where this write-out began and every record is lost
        test byte [critical_answers], ANSWERED_IGNORE
        jz .trusted
        xor ax, ax
        mov [write_records], ax
        jmp .cut_back
.trusted:
        cmp ax, cx
        jae .written
        ; the disk took less than it said it had room for: cut the log back to the
        ; last whole record it holds
        push bx
        call whole_records
        pop bx
        mov [write_records], dx
.cut_back:
        mov cx, [log_start + 2]
        mov dx, [log_start]
        add dx, ax
        adc cx, 0
        mov ax, (DOS_SEEK << 8) | SEEK_FROM_START
        dos
        xor cx, cx
        mov ah, DOS_WRITE               ; a write of nothing sets the file's end here
        dos
.written:
        mov dx, [write_records]
        add [records_written], dx
        adc word [records_written + 2], 0
        mov ax, [records_held]
        sub ax, dx
        add [records_lost], ax
        adc word [records_lost + 2], 0
        mov word [records_held], 0      ; counted: an Abort at the close adds none
.close:
        mov ah, DOS_CLOSE
        dos
        ret
.close_all_lost:
        mov ah, DOS_CLOSE
        dos
.all_lost:
        mov ax, [records_held]
        add [records_lost], ax
        adc word [records_lost + 2], 0
        mov word [records_held], 0
        ret

; room_on_disk: the bytes the log can still grow by on its drive: the free clusters and
; what its last cluster has left (log_start is its size); at most ROOM_UNBOUNDED. A log
; on a network path (\\SERVER\...) has no drive to ask: its room is unbounded, and a
; write that falls short is cut back afterwards.
; Returns: AX. Changes: BX, CX, DX, flags.
room_on_disk:
        cmp byte [log_name + 1], ':'
        jne .plenty
        mov dl, [log_name]
        sub dl, 'A' - 1
        cmp dl, DRIVE_LETTERS
        ja .plenty
        or dl, dl
        jz .plenty
        mov ah, DOS_GET_FREE_SPACE
        dos
        cmp ax, NO_SUCH_DRIVE
        je .none
        mul cx                          ; DX:AX = bytes per cluster
        or dx, dx
        jnz .plenty
        mov cx, ax                      ; CX = bytes per cluster
        mul bx
        or dx, dx
        jnz .plenty
        push ax
        ; what the last cluster has left: (cluster - size mod cluster) mod cluster
        mov ax, [log_start + 2]
        xor dx, dx
        div cx
        mov ax, [log_start]
        div cx
        pop ax
        or dx, dx
        jz .room
        sub cx, dx
        add ax, cx                      ; AX + (cluster - remainder)
        jc .plenty
.room:
        ret
.none:
        xor ax, ax
        ret
.plenty:
        mov ax, ROOM_UNBOUNDED
        ret

; whole_records: the whole records within the first AX bytes of the buffer.
; Returns: AX = their bytes, DX = their number. Changes: BX, CX, SI, DI, flags.
whole_records:
        mov bx, ax
        mov si, buffer
        xor dx, dx
        xor di, di
.next:
        call record_size
        add ax, di
        cmp ax, bx
        ja .done
        add si, ax
        sub si, di
        mov di, ax
        inc dx
        cmp di, [buffer_used]
        jb .next
.done:
        mov ax, di
        ret

; record_size: the size of the record at SI by its code's layout in logged_calls (the
; buffer holds records of its codes only).
; Returns: AX. Changes: CX, flags.
record_size:
        push bx
        push si
        mov al, [si + REC_CODE]
        call find_logged
        mov cx, [bx + LOGGED_LAYOUT]
        mov bl, ch
        xor bh, bh                      ; BX = the bytes besides the name
        xor ch, ch                      ; CX = where the name starts; 0: no name
        jcxz .fixed
        add si, cx
.name:
        lodsb
        or al, al
        jnz .name
        pop ax
        push ax
        sub si, ax                      ; the record up to its name's zero
        add bx, si
.fixed:
        mov ax, bx
        pop si
        pop bx
        ret

; answer_critical_error: the monitor's INT 24h handler during its own work. Answers
; Fail where AH allows it, else Ignore where allowed, else Retry, at most
; CRITICAL_RETRIES times, and then Fail; notes the answers in critical_answers.
; Returns: AL = the answer. Changes: nothing else.
answer_critical_error:
        test ah, CRITICAL_FAIL_ALLOWED
        jnz .fail
        test ah, CRITICAL_IGNORE_ALLOWED
        jnz .ignore
        cmp byte [cs:critical_retries], CRITICAL_RETRIES
        jae .fail
        inc byte [cs:critical_retries]
        mov al, CRITICAL_RETRY
        iret
.ignore:
        or byte [cs:critical_answers], ANSWERED_IGNORE
        mov al, CRITICAL_IGNORE
        iret
.fail:
        or byte [cs:critical_answers], ANSWERED_FAIL
        mov al, CRITICAL_FAIL
        iret

; ignore_ctrl_c: the monitor's INT 23h during its own work.
ignore_ctrl_c:
        iret
